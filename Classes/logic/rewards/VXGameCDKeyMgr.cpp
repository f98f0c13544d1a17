/*
 * Sends a gift code and, once it is accepted, tells the observers and reports an analytics event.
 * The code is remembered between request and answer because the event needs it.
 */
#include "logic/rewards/VXGameCDKeyMgr.h"

#include "app/bridges/CCUmeng.h"
#include "gamebase/GameManager.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "proto/msg_cdkey.pb.h"

VXGameCDKeyMgr::VXGameCDKeyMgr()
{
    handlers_.on(this, &VXGameCDKeyMgr::rspCDKeyAward);
}

void VXGameCDKeyMgr::reqCDKeyAward(const std::string& code)
{
    // Without a manager nothing is sent and the remembered code stays unchanged.
    auto* hub = GameManager::getInstance();
    if (!hub)
        return;
    auto request = ownRequest<vx::req_cdkey_award>();
    request.set_userid(ownPlayer().getUserId());
    request.set_cdkey(code);
    // The server expects this one request unencrypted.
    hub->sendMessage(KeyMode::Plain, false, request);
    lastCode_ = code;
}

void VXGameCDKeyMgr::rspCDKeyAward(const vx::rsp_cdkey_award& answer)
{
    // Closed for a refusal too; the request itself doesn't open it.
    screens::closeWait();
    if (!answer.result())
        return;
    // Gathered first: an observer may send another code.
    auto attributes = CCUmeng::playerAttributes();
    CCUmeng::setAttrCdkeyStr(attributes, lastCode_);
    observers_.notify(*this);
    CCUmeng::event("vxev_cdkey", attributes);
}
