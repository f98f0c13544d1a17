#pragma once

// The accrued top-up event: the role's total, and the tiers whose reward it unlocks.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

namespace vx {
class rsp_myaccruedcharge;
}

struct VXGameMixChargeData {
    int amount = 0;
    int boxId = 0;
    bool taken = false;

    int getAmount() const { return amount; }
    void setAmount(int value) { amount = value; }
    int getBoxId() const { return boxId; }
    void setBoxId(int id) { boxId = id; }
    bool getHasAward() const { return taken; }
    void setHasAward(bool value) { taken = value; }
};

class VXGameMixChargeMgr : public Singleton<VXGameMixChargeMgr> {
public:
    // What the observers get.
    enum Event { kTierChanged = 555, kTotalChanged = 556 };

    VXGameMixChargeMgr();

    void onReqMyAccruredcharge();
    // Claims the tier of that amount, behind the wait dialog.
    void onReqAwardAccruedcharge(int amount);
    bool isComplete() const { return complete_; }

    int getRemainDay() const { return daysLeft_; }
    int getChargeNum() const { return total_; }
    int getChargeDataCount() const { return static_cast<int>(tiers_.size()); }
    // Null when there is none. Valid until the next answer.
    const VXGameMixChargeData* getChargeDataByIndex(int index) const;
    const VXGameMixChargeData* getChargeDataByAmt(int amount) const;
    // The rewards that are ready. Counts on the server sending the tiers in ascending order.
    int getMicChargeCanTakeCnt() const;

    Subscription regObserver(Observer<Event> delegate) { return observers_.add(std::move(delegate)); }
    bool delObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    void onRspMyAccruredcharge(const vx::rsp_myaccruedcharge& answer);

    bool complete_ = false;
    std::vector<VXGameMixChargeData> tiers_;
    int daysLeft_ = 0;
    int total_ = 0;
    ObserverList<Event> observers_;
    Handlers handlers_;
};
