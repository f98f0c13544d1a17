#pragma once

// Sweeps an instanced map that is run as a daily task: pays for all remaining runs at once, and shows their outcomes
// one after the other. The map's script opens it, with the binding's `create`, on the main screen's script layer.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSceneComm.h"

#include <deque>

class GamePlayerDailyTask;
class VXDeputyBase;
struct VXObjDeputyData;
namespace engine {
class Label;
class ScrollView;
} // namespace engine

class DialogMopUp : public DialogSceneComm {
public:
    static constexpr int kTag = 20000;

    explicit DialogMopUp(int level);
    ~DialogMopUp() override;
    // On the host, as the map's script puts it on its layer. Null without the role's record of that kind, or without
    // the data of an instanced map.
    static DialogMopUp* open(ui::Parent host, int level, int dailyTaskType);
    static DialogMopUp* create(int level, int dailyTaskType);
    using DialogSceneComm::initSelf;
    bool initSelf(int dailyTaskType);

    // The map has new data.
    void updataShow();

private:
    enum Tag { kResultsFrameTag = 1000, kLeaveCountTag, kResultsHolderTag, kPriceTag = 1010, kFinishTag = 1020 };

    bool setDeputyData();
    // Blank once the map has been left.
    const VXObjDeputyData& deputyData() const;

    void initLeft(Node& left);
    void initRight(Node& right);
    void setLeaveCount();
    void setPay();
    void setBtnState(bool enabled);

    void onRspQuickBack() { setScroll(false); }
    void setScroll(bool girlTip);
    void runScroll(Node& holder);
    Node* createResultNode(int index);
    void onClickImage(int articleId) const;
    void onShowActive();
    void showFinishAction();
    void removeAction();

    void onClickSaoDang();
    void ClickBeSureRefresh();

    int dailyTaskType_ = -1;
    engine::WeakRef<VXDeputyBase> overlay_;
    bool refreshPending_ = false;

    engine::Ref<Node> resultsFrame_;
    engine::Ref<engine::Label> leaveCount_;
    engine::Ref<engine::Label> price_;
    engine::Ref<engine::MenuItem> sweepButton_;

    engine::Ref<Node> container_;
    engine::Size viewSize_;
    std::deque<engine::Ref<Node>> unrevealed_;
    float unrevealedHeight_ = 0;
};
