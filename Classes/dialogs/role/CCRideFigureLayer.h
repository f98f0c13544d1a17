#pragma once

// The left-hand panel of the role window's mount tab: every mount of the mount table in a strip, the own ones first,
// and above it the chosen mount's name, how long it lasts, its figure and the one thing that can be done with it:
// ride, dismount or discard. Choosing a mount tells the window, which shows what it adds.

#include "engine/Node.h"
#include "gamebase/Observers.h"

#include <functional>
#include <vector>

struct VXGameRideItemInfo;
namespace engine {
class MenuItem;
class TableView;
} // namespace engine
namespace vx {
class rsp_myride;
class rsp_operate_ride;
} // namespace vx

class CCRideFigureLayer : public engine::Node {
public:
    static constexpr int kFigureTag = 45000;
    // Told of each mount that is chosen, by a touch or by itself; null when there is none.
    using Delegate = std::function<void(const VXGameRideItemInfo*)>;

    static CCRideFigureLayer* create(int level, Delegate delegate);
    // "Left: 1 d 1 h" and the like, for the seconds that a timed mount has left.
    static std::string timeLeft(int seconds);

    void refreshRideData();
    void refreshRideFigure(const VXGameRideItemInfo& ride);
    bool rideDataOperateObserver(const vx::rsp_operate_ride& answer);
    bool rideDataObserver(const vx::rsp_myride& push);

    // The mounts in the strip, by ride id, and the chosen one (0 for none).
    const std::vector<int>& shownRides() const { return shown_; }
    int selectedRide() const { return selected_; }
    engine::TableView* table() const { return table_; }

private:
    bool initSelf(int level, Delegate delegate);
    void fillCell(engine::Node& cell, int index);
    void onClickRideItem(int rideId);
    void showOwnership(engine::Node& upper, const VXGameRideItemInfo& ride);
    void showFigure(engine::Node& upper, const VXGameRideItemInfo& ride);
    void onClickRideBtn(int operation);

    int priority_ = 0;
    std::vector<int> shown_;
    int selected_ = 0;
    bool redraw_ = true;
    Delegate delegate_;
    engine::TableView* table_ = nullptr;
    Subscriptions observers_;
};
