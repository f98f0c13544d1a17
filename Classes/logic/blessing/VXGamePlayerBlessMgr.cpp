/*
 * Asks the server for the blessing state, buys blessings and tells the observers when an answer
 * has arrived. Answers are written into state_ before the observers run, so they can read it from
 * the manager they are given. The coins reported after a blessing rest on basicCoin from the last
 * reqMyBless() answer.
 */
#include "logic/blessing/VXGamePlayerBlessMgr.h"

#include "app/bridges/CCUmeng.h"
#include "gamebase/Requests.h"
#include "gamebase/Saturated.h"
#include "proto/msg_bless.pb.h"

void VXGamePlayerBlessMgr::reqMyBless()
{
    // std::exchange sets the flag and returns its old value, so the handlers are registered on the
    // first call and not again.
    if (!std::exchange(listening_, true)) {
        handlers_.on(this, &VXGamePlayerBlessMgr::onRspMyBless);
        handlers_.on(this, &VXGamePlayerBlessMgr::onRspBlessForCoin);
    }
    send(ownRequest<vx::req_mybless>());
}

void VXGamePlayerBlessMgr::blessForCoin(bool canCrit)
{
    auto request = ownRequest<vx::req_bless_for_coin>();
    request.set_cancrit(canCrit);
    send(request);
}

void VXGamePlayerBlessMgr::onRspMyBless(const vx::rsp_mybless& answer)
{
    state_.blessCount = answer.blesscount();
    state_.price = answer.price();
    // From here on a field that is missing in the answer keeps its earlier value.
    if (answer.has_maxcount())
        state_.maxCount = answer.maxcount();
    if (answer.has_basiccoin())
        state_.basicCoin = answer.basiccoin();
    if (answer.has_mapid())
        state_.mapId = answer.mapid();
    if (answer.has_pointx())
        state_.pointX = answer.pointx();
    if (answer.has_pointy())
        state_.pointY = answer.pointy();
    observers_.notify(kStateArrived, *this);
}

void VXGamePlayerBlessMgr::onRspBlessForCoin(const vx::rsp_bless_for_coin& answer)
{
    state_.hasMultiple = answer.has_multiple();
    if (state_.hasMultiple)
        state_.multiple = answer.multiple();
    // The 64-bit factor makes the product below 64-bit too: 3 times 1,000,000,000 would overflow
    // an int.
    const std::int64_t factor = state_.hasMultiple ? state_.multiple : 1;

    auto attributes = CCUmeng::playerAttributes();
    CCUmeng::setAttrBlessCnt(attributes, state_.blessCount);
    CCUmeng::event("vxev_bless", attributes, saturated(factor * state_.basicCoin));
    observers_.notify(kBlessed, *this);
}
