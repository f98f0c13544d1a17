#pragma once

// The recurring top-up event: three classes of seven daily boxes. The list offers the classes; a class's view shows
// its seven days and the award that can be claimed now. It shows what `VXGameCycleChargeMgr` holds.

#include "dialogs/DialogSceneComm.h"
#include "logic/rewards/VXGameCycleChargeMgr.h"

namespace engine {
class MenuItem;
}

class DialogCycleCharge : public DialogSceneComm {
public:
    explicit DialogCycleCharge(int level);
    ~DialogCycleCharge() override;
    static DialogCycleCharge* create(int level);
    static DialogCycleCharge* open(int level);
    using DialogSceneComm::initSelf;
    bool initSelf();

    // 0 while the list of classes is shown.
    int shownClass() const { return shownClass_; }

    // Lays a count out in the digit frames "num_%d.png", from right to left.
    static engine::Node* createAmountCnt(int count);

    void onEnter() override;
    void onExit() override;

private:
    void initScrollRule(engine::Node& background);
    void initChargeInfo();
    void addClassPanel(engine::Node& strip, int chargeClass, engine::Size panel, float gap);
    void initClassView(bool fromState);
    // False when the day has no box, which ends the view.
    bool addDayBoard(engine::Node& strip, int day, engine::Size board, float gap, bool& lastBoard);
    void initMyProfit(int value);
    void drawFromState();

    void onClickBuyNow(const engine::MenuItem& button);
    void onClickTakeAward();
    void takeAwardTipBack();
    bool onRspCycleChargeData(VXGameCycleChargeMgr::Event event);

    engine::Node* contentNode_ = nullptr;
    int shownClass_ = 0;
};
