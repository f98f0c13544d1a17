/*
 * Holds the reward table and the role's progress in the charge event, both filled by server
 * answers. The constructor registers the four answer handlers, and the requests only send: results
 * come back through the handlers, which update the state and pass most answers on to the
 * observers. The box and amount lookups read rows_, so they give 0 until the configuration answer
 * has filled it.
 */
#include "logic/rewards/VXGameCycleChargeMgr.h"

#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "logic/items/ArticleKinds.h"
#include "proto/msg_optact_cyclecharge.pb.h"

VXGameCycleChargeMgr::VXGameCycleChargeMgr()
{
    handlers_.on(this, &VXGameCycleChargeMgr::onRspCycleChargeData);
    handlers_.on(this, &VXGameCycleChargeMgr::onRspCycleChargeAward);
    handlers_.on(this, &VXGameCycleChargeMgr::onRspMyCycleCharge);
    handlers_.on(this, &VXGameCycleChargeMgr::onRspCycleChargeConf);
}

void VXGameCycleChargeMgr::onReqCycleChargeConf()
{
    send(ownRequest<vx::req_cycle_charge_conf>());
}

void VXGameCycleChargeMgr::onReqMyCycleCharge()
{
    send(ownRequest<vx::req_mycycle_charge>());
}

void VXGameCycleChargeMgr::onReqCycleChargeData(int chargeClass)
{
    screens::showWait();
    auto request = ownRequest<vx::req_choose_cycle_charge_class>();
    request.set_chargeclass(chargeClass);
    send(request);
}

void VXGameCycleChargeMgr::onReqCycleChargeAward()
{
    screens::showWait();
    // Cleared before sending, so that a result left from an earlier claim can't be read as the
    // answer to this one.
    awardResult_ = false;
    send(ownRequest<vx::req_cycle_charge_award>());
}

int VXGameCycleChargeMgr::getBoxIdByIndex(int chargeClass, int index) const
{
    const auto keyOf = [](const ST_ChargeConf& row) { return std::pair(row.chargeClass, row.index); };
    // Class and index together make the key, since the same index can occur in several classes.
    const auto* row = findRow(rows_, keyOf, std::pair(chargeClass, index));
    return row ? row->boxId : 0;
}

int VXGameCycleChargeMgr::getAmountByIndex(int chargeClass, int index) const
{
    const auto items = fixedBoxItems(getBoxIdByIndex(chargeClass, index));
    return items.empty() ? 0 : items.front().count;
}

void VXGameCycleChargeMgr::onRspCycleChargeData(const vx::rsp_choose_cycle_charge_class& answer)
{
    screens::closeWait();
    // A refused choice only closes the wait dialog; the observers hear nothing of it.
    if (answer.result())
        observers_.notify({Event::kClassChosen, &answer});
}

void VXGameCycleChargeMgr::onRspCycleChargeAward(const vx::rsp_cycle_charge_award& answer)
{
    // Closed before the account check, so that an answer for another role doesn't leave the dialog
    // open.
    screens::closeWait();
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    awardResult_ = answer.result();
    // Refused claims are passed on too, so an observer has to look at getAwardResult() to tell the
    // two apart.
    observers_.notify({Event::kAwardAnswered, &answer});
}

void VXGameCycleChargeMgr::onRspMyCycleCharge(const vx::rsp_mycycle_charge& answer)
{
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    progress_ = {
        .userId = answer.userid(),
        .playerId = answer.playerid(),
        .chargeClass = answer.chargeclass(),
        .index = answer.index(),
        .finish = answer.finish(),
        .isContinue = answer.iscontinue(),
        .currentDay = answer.currentday(),
    };
    progressLoaded_ = true;
    // Worked out only here, from the rows present at this moment, so the configuration has to come
    // before the progress for the count to be found.
    boxCount_ = getAmountByIndex(progress_.chargeClass, progress_.index);
    observers_.notify({Event::kProgress, &answer});
}

void VXGameCycleChargeMgr::onRspCycleChargeConf(const vx::rsp_cycle_charge_conf& answer)
{
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    // Rows are only ever added; a lookup takes the first that matches.
    for (const auto& row : answer.obj())
        rows_.push_back({row.chargeclass(), row.index(), row.boxid()});
    confLoaded_ = true;
}
