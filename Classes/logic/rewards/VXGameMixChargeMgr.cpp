/*
 * Tracks the role's charge total and the reward tiers it unlocks. One handler takes the server's
 * state, merges its tiers into tiers_ by amount, and tells the observers what changed.
 */
#include "logic/rewards/VXGameMixChargeMgr.h"

#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "proto/msg_accruedcharge.pb.h"

VXGameMixChargeMgr::VXGameMixChargeMgr()
{
    handlers_.on(this, &VXGameMixChargeMgr::onRspMyAccruredcharge);
}

void VXGameMixChargeMgr::onReqMyAccruredcharge()
{
    send(ownRequest<vx::req_myaccruredcharge>());
}

void VXGameMixChargeMgr::onReqAwardAccruedcharge(int amount)
{
    screens::showWait();
    auto request = ownRequest<vx::req_awardaccruedcharge>();
    request.set_amt(amount);
    send(request);
}

const VXGameMixChargeData* VXGameMixChargeMgr::getChargeDataByIndex(int index) const
{
    return rowAt(tiers_, index);
}

const VXGameMixChargeData* VXGameMixChargeMgr::getChargeDataByAmt(int amount) const
{
    return findRow(tiers_, &VXGameMixChargeData::amount, amount);
}

// With tiers of 10, 50 and 100, a total of 60 and the first one taken, the loop skips 10, counts
// 50 and stops at 100, giving 1.
int VXGameMixChargeMgr::getMicChargeCanTakeCnt() const
{
    int ready = 0;
    for (const auto& tier : tiers_) {
        if (tier.amount > total_)
            break;
        ready += !tier.taken;
    }
    return ready;
}

void VXGameMixChargeMgr::onRspMyAccruredcharge(const vx::rsp_myaccruedcharge& answer)
{
    complete_ = true;
    screens::closeWait();
    if (answer.has_remainday())
        daysLeft_ = answer.remainday();
    if (answer.has_chargenum())
        total_ = answer.chargenum();

    RowIndex tiers(tiers_, &VXGameMixChargeData::amount);
    for (const auto& record : answer.objs()) {
        // Looked up before the merge, because afterwards a new tier could not be told from one
        // already listed; only the latter raises kTierChanged.
        const bool known = tiers.find(record.amt()) != nullptr;
        tiers.merge({record.amt(), record.boxid(), record.hasaward()});
        if (known)
            observers_.notify(kTierChanged);
    }
    // A total that comes together with the remaining days raises no event of its own.
    if (answer.has_chargenum() && !answer.has_remainday())
        observers_.notify(kTotalChanged);
}
