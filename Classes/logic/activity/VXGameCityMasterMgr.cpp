/*
 * Listens for the challenge's answer only while one is awaited: each request registers the
 * handler, and the answer, whose content is not read, drops it again.
 */
#include "logic/activity/VXGameCityMasterMgr.h"

#include "gamebase/Requests.h"
#include "proto/msg_citymaster.pb.h"

void VXGameCityMasterMgr::onReqCityMasterChallenge(int mapId, int npcId, int option)
{
    handlers_.on(this, &VXGameCityMasterMgr::onRspCityMasterChanllenge);
    auto request = ownRequest<vx::req_citymaster_challenge>();
    request.set_mapid(mapId);
    request.set_npcid(npcId);
    request.set_opt(option);
    send(request);
}

void VXGameCityMasterMgr::onRspCityMasterChanllenge(const vx::rsp_citymaster_challenge&)
{
    handlers_.off<vx::rsp_citymaster_challenge>();
}
