#pragma once

// The accrued top-up event: a row of reward tiers, each unlocked by a total, and the box of the chosen tier with the
// button that claims it. It shows what `VXGameMixChargeMgr` holds and rebuilds the row on each of its answers.

#include "ControlExt/ui/Modal.h"
#include "logic/rewards/VXGameMixChargeMgr.h"

namespace engine {
class MenuItem;
class ScrollView;
} // namespace engine

class DialogMixCharge : public ui::Modal {
public:
    explicit DialogMixCharge(int level);
    ~DialogMixCharge() override;
    static DialogMixCharge* create(int level);
    static DialogMixCharge* open(int level);
    bool initSelf();

    // The tier whose box is shown, or -1.
    int shownTier() const { return shownTier_; }

    void onEnter() override;
    void onExit() override;

private:
    void initTable();
    void addTier(engine::Node& menu, int index, const VXGameMixChargeData& tier, engine::Size tile);
    void addArrows(engine::Node& host);
    void showTier(int index);
    void initBottom(int index);

    void onClickClose();
    void onClickGift(const engine::MenuItem& item);
    void onClickArrow(const engine::MenuItem& arrow);
    void onClickArticle(const engine::Node& cell, int articleId);
    void onClickDoIt(const engine::MenuItem& button);
    bool onRspTakeAwarToUI(VXGameMixChargeMgr::Event event);

    engine::Node* tierHost_ = nullptr;
    engine::Node* rewardNode_ = nullptr;
    engine::ScrollView* tierView_ = nullptr;
    engine::Node* tierMenu_ = nullptr;
    int shownTier_ = -1;
};
