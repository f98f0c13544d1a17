#pragma once

// The seven-day top-up event: the reward box for each class and number of days done, and the role's progress.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

namespace google::protobuf {
class MessageLite;
}
namespace vx {
class rsp_choose_cycle_charge_class;
class rsp_cycle_charge_award;
class rsp_cycle_charge_conf;
class rsp_mycycle_charge;
} // namespace vx

struct ST_MyCycleCharge {
    int userId = 0;
    int playerId = 0;
    int chargeClass = 0;     // 0 until one is chosen
    int index = 0;           // the days done
    bool finish = false;     // today's step is done
    bool isContinue = false; // no day was missed
    int currentDay = 0;
};

class VXGameCycleChargeMgr : public Singleton<VXGameCycleChargeMgr> {
public:
    struct ST_ChargeConf {
        int chargeClass = 0;
        int index = 0;
        int boxId = 0;
    };

    // What the observers get.
    struct Event {
        enum Code { kClassChosen = 1, kAwardAnswered = 2, kProgress = 3 };

        Code code;
        const google::protobuf::MessageLite* answer;
    };

    VXGameCycleChargeMgr();

    void onReqCycleChargeConf();
    void onReqMyCycleCharge();
    // These two show the wait dialog.
    void onReqCycleChargeData(int chargeClass);
    void onReqCycleChargeAward();

    bool isConfLoaded() const { return confLoaded_; }
    bool isProgressLoaded() const { return progressLoaded_; }
    bool isComplete() const { return confLoaded_ && progressLoaded_; }

    const ST_MyCycleCharge& getMyCycleCharge() const { return progress_; }
    // False from a claim until it is granted.
    bool getAwardResult() const { return awardResult_; }
    // What a claim would give now.
    int getBoxCount() const { return boxCount_; }
    // Both give 0 when the table has no such box. The amount is the count of the box's first item.
    int getBoxIdByIndex(int chargeClass, int index) const;
    int getAmountByIndex(int chargeClass, int index) const;

    Subscription regObserver(Observer<Event> delegate) { return observers_.add(std::move(delegate)); }
    bool delObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    void onRspCycleChargeData(const vx::rsp_choose_cycle_charge_class& answer);
    void onRspCycleChargeAward(const vx::rsp_cycle_charge_award& answer);
    void onRspMyCycleCharge(const vx::rsp_mycycle_charge& answer);
    void onRspCycleChargeConf(const vx::rsp_cycle_charge_conf& answer);

    bool confLoaded_ = false;
    bool progressLoaded_ = false;
    ST_MyCycleCharge progress_;
    std::vector<ST_ChargeConf> rows_;
    bool awardResult_ = false;
    int boxCount_ = 0;
    ObserverList<Event> observers_;
    Handlers handlers_;
};
