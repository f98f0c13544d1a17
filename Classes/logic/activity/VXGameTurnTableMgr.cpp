/*
 * Keeps the state of the prize wheel as the server reports it and passes the answers on to
 * observers. reqMyTableInfo leads to onRspMyTableInfo, which updates the wheel and the score
 * awards; reqStartTurn leads to onRspTurn, which records the prize and may refill the slot that
 * was won. Both handlers close the wait dialog first and notify last, so observers find the new
 * state in place.
 */
#include "logic/activity/VXGameTurnTableMgr.h"

#include "engine/Log.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "proto/msg_operationactivity.pb.h"

namespace {

// The braces fill the fields in the order of their declaration. All three are ints, so a change of
// that order in VXGameTurnItem would mix them up without an error.
VXGameTurnItem slotOf(const vx::obj_optact_turntable_item& item)
{
    return {item.articlesid(), item.count(), item.index()};
}

} // namespace

VXGameTurnTableMgr::VXGameTurnTableMgr()
{
    handlers_.on(this, &VXGameTurnTableMgr::onRspMyTableInfo);
    // The award itself comes as a change of the bag.
    handlers_.on([](const vx::rsp_optact_turntable_draw&) {});
    handlers_.on(this, &VXGameTurnTableMgr::onRspTurn);
}

void VXGameTurnTableMgr::reqMyTableInfo()
{
    screens::showWait();
    send(ownRequest<vx::req_operationactivity>());
}

void VXGameTurnTableMgr::reqStartTurn()
{
    screens::showWait();
    send(ownRequest<vx::req_optact_turntable_click>());
}

// Shows no wait dialog, and the handler of the draw answer closes none.
void VXGameTurnTableMgr::reqTakeAward(int scoreType)
{
    auto request = ownRequest<vx::req_optact_turntable_draw>();
    request.set_scoretype(scoreType);
    send(request);
}

const VXGameTurnItem* VXGameTurnTableMgr::getTurnItemByIndex(int position) const
{
    return rowAt(slots_, position);
}

const VXGameTurntableAward* VXGameTurnTableMgr::getTurntableAwardByIndex(int index) const
{
    return rowAt(awards_, index);
}

void VXGameTurnTableMgr::getTurntableAwardByIndex(int index, int& score, int& boxId) const
{
    if (const auto* award = rowAt(awards_, index)) {
        score = award->score;
        boxId = award->boxId;
    }
}

// An award with score 0 looks the same as an index outside the list; getTurntableAwardListCount
// gives the bounds.
int VXGameTurnTableMgr::getTurntableAwardScoreByIndex(int index) const
{
    const auto* award = rowAt(awards_, index);
    return award ? award->score : 0;
}

int VXGameTurnTableMgr::getTurntableAwardBoxIdByIndex(int index) const
{
    const auto* award = rowAt(awards_, index);
    return award ? award->boxId : 0;
}

bool VXGameTurnTableMgr::saveTurnItem(int slotIndex)
{
    const auto* slot = findRow(slots_, &VXGameTurnItem::index, slotIndex);
    if (!slot)
        return false;
    // The server's number of a slot need not be its place in the list. With slots numbered 5, 6
    // and 7, number 7 gives position 2.
    prizePosition_ = static_cast<int>(slot - slots_.data());
    // A copy, so the prize stays as it was won when onRspTurn refills the slot.
    prize_ = *slot;
    return true;
}

bool VXGameTurnTableMgr::removeObserver(int key)
{
    // Has to be read before the clear, after which the key no longer tells whether an observer was
    // there.
    const bool held = observers_.has(key);
    observers_.clear(key);
    return held;
}

void VXGameTurnTableMgr::onRspMyTableInfo(const vx::rsp_operationactivity& answer)
{
    screens::closeWait();
    if (answer.has_turntable())
        applyWheel(answer.turntable());
    // An answer without awards keeps the old list: nothing is cleared, and the loop below runs
    // over an empty default message. An award part without items does empty it.
    if (answer.has_award())
        awards_.clear();
    for (const auto& award : answer.award().items())
        awards_.push_back({award.scoretype(), award.boxid()});
    observers_.notifyWith(kState, answer);
}

void VXGameTurnTableMgr::applyWheel(const vx::obj_optact_turntable& wheel)
{
    // Score and free turns are taken from every wheel record, while a missing price or an empty
    // list of slots leaves the earlier values standing.
    score_ = wheel.score();
    freeTurns_ = wheel.freecount();
    if (wheel.has_costarticlesid())
        costArticleId_ = wheel.costarticlesid();
    if (wheel.has_costcount())
        costCount_ = wheel.costcount();
    if (!wheel.items().empty())
        slots_.clear();
    for (const auto& item : wheel.items())
        slots_.push_back(slotOf(item));
}

void VXGameTurnTableMgr::onRspTurn(const vx::rsp_optact_turntable_click& answer)
{
    screens::closeWait();
    // A refused turn changes nothing and is not reported to observers; only the dialog has been
    // closed.
    if (!answer.result())
        return;
    // A turn that names no slot would spin to the slot of the turn before and give its prize again.
    if (!saveTurnItem(answer.rewardindex())) {
        engine::log("[er]turn won slot {}, which the wheel lacks", answer.rewardindex());
        return;
    }
    // Runs after saveTurnItem, which has set the position and copied the old content. The new item
    // brings its own index, so the slot may answer to another number from now on, while its
    // position stays.
    if (auto* slot = rowAt(slots_, prizePosition_); slot && answer.has_newitem()) {
        engine::log("id = {}, count = {}, index = {}", slot->articleId, slot->count, slot->index);
        *slot = slotOf(answer.newitem());
        engine::log("id = {}, count=  {}, index = {}", slot->articleId, slot->count, slot->index);
    }
    observers_.notifyWith(kTurn, answer);
}
