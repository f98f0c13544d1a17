/*
 * Follows one battle from the scene message to the finish message. A new scene clears everything,
 * then the observers are told; sequences queue up behind it until removeSeq drops them, and the
 * finish is stored and reported as an analytics event. Two queues hold the sequences by kind and a
 * third, arrivals_, holds the order in which the kinds came, so all three must change together.
 * Commands go out with the battle id set on a request from ownRequest.
 */
#include "logic/battle/VXGameFightMgr.h"

#include "app/bridges/CCUmeng.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "proto/msg_fight.pb.h"
#include "proto/obj_team.pb.h"

#include <fmt/format.h>

namespace {

constexpr int kGangWarMapMode = 304;
constexpr int kHuntMapMode = 306;

std::string_view pkEventKind()
{
    // Judged by the map the player is on when the event is sent, as the scene type is PK in all
    // three cases.
    const int mapId = screens::map().currentMapId();
    if (GameComm::isSameMapMode(mapId, kGangWarMapMode))
        return "pvp_gangwar_";
    return GameComm::isSameMapMode(mapId, kHuntMapMode) ? "pvp_hunt_" : "pvp_";
}

// Empty for the battles that are not reported.
std::string_view eventKind(vx::rsp_fight_scene::SCENE_TYPE type)
{
    switch (type) {
    case vx::rsp_fight_scene::NORMAL:
        return "battle_pve_";
    case vx::rsp_fight_scene::PK:
        return pkEventKind();
    case vx::rsp_fight_scene::PLUNDER:
        return "pvp_plunder_";
    case vx::rsp_fight_scene::PLUNDER_POLICE:
        return "pve_plunder_";
    case vx::rsp_fight_scene::ARENA:
        return "pvr_";
    default:
        return {};
    }
}

std::string_view eventOutcome(const VXGameFightFinish& finish)
{
    // The type is tested first: a battle that did not end normally counts as an escape whatever
    // its result says.
    if (finish.getType() != vx::rsp_fight_finish::TYPE_NORMAL)
        return "escape";
    return finish.getRet() == vx::rsp_fight_finish::WIN ? "success" : "fail";
}

// The common start of every battle command; callers add their own fields before sending.
template <class Request>
Request battleRequest(int battleId)
{
    auto request = ownRequest<Request>();
    request.set_battleid(battleId);
    return request;
}

} // namespace

void VXGameFightMgr::regMsgHandler()
{
    // The message type each handler takes is what ties it to its message, so a new message needs a
    // method with that parameter and a line here.
    handlers_.on(this, &VXGameFightMgr::rspFightScene);
    handlers_.on(this, &VXGameFightMgr::rspFightSeq);
    handlers_.on(this, &VXGameFightMgr::rspRoundInitSeq);
    handlers_.on(this, &VXGameFightMgr::rspFightFinish);
    handlers_.on(this, &VXGameFightMgr::rspFightRealTimeHp);
}

void VXGameFightMgr::sendMsgReqFightScene(int battleId)
{
    send(battleRequest<vx::req_fight_scene>(battleId));
}

void VXGameFightMgr::sendMsgReqFightReady(int battleId, int seqId)
{
    auto request = battleRequest<vx::req_fight_ready>(battleId);
    request.set_seqid(seqId);
    // The time is the client's reckoning of the server clock at the moment of sending.
    request.set_reqtime(GameComm::getCurServerTime());
    send(request);
}

void VXGameFightMgr::sendMSgReqFightUserSkill(int battleId, int skillId)
{
    auto request = battleRequest<vx::req_fight_useskill>(battleId);
    request.set_skillid(skillId);
    send(request);
}

void VXGameFightMgr::sendMsgReqFightAutoFight(vx::req_autofight_AUTO mode)
{
    // The battle id comes from the scene, so without one there is nothing to address.
    if (!scene_)
        return;
    auto request = battleRequest<vx::req_autofight>(scene_->getBattleId());
    request.set_autofight(mode);
    send(request);
}

void VXGameFightMgr::sendMsgReqFightEscape()
{
    if (scene_)
        send(battleRequest<vx::req_fight_escape>(scene_->getBattleId()));
}

VXGameFightMgr::SeqType VXGameFightMgr::getSeqType(int index) const
{
    // The index counts both kinds together, whereas getFight and getRoundInitSeq count only their
    // own. After arrivals fight, round init, fight, index 2 here is the sequence that getFight(1)
    // returns.
    const auto* type = rowAt(arrivals_, index);
    return type ? *type : kNoSeq;
}

VXGameFightSeq* VXGameFightMgr::getFight(int index)
{
    return rowAt(fightSeqs_, index);
}

VXGameRoundInitSeq* VXGameFightMgr::getRoundInitSeq(int index)
{
    return rowAt(roundInitSeqs_, index);
}

bool VXGameFightMgr::removeSeq()
{
    if (arrivals_.empty())
        return false;
    // The oldest arrival tells which queue holds the matching sequence at its front. Popping the
    // other one would pair every later entry with the wrong kind.
    if (arrivals_.front() == kFightSeq)
        fightSeqs_.pop_front();
    else
        roundInitSeqs_.pop_front();
    arrivals_.pop_front();
    return true;
}

void VXGameFightMgr::clearAll()
{
    fightSeqs_.clear();
    roundInitSeqs_.clear();
    arrivals_.clear();
    scene_.reset();
    finish_.reset();
    // The hit point observer lasts for one battle only, so it has to be set again after each
    // start.
    removeObserverRealTimeHp();
}

void VXGameFightMgr::rspFightScene(const vx::rsp_fight_scene& message)
{
    // Comes before the existence test, so an answer of NOT_EXIST also ends the battle that was
    // held.
    clearAll();
    if (message.ret() == vx::rsp_fight_scene::NOT_EXIST)
        return;
    scene_.emplace(message);
    // Sent last, when the scene can already be read and an observer set for hit points during this
    // call is no longer wiped by clearAll.
    observers_.notify(*this);
}

void VXGameFightMgr::rspFightSeq(const vx::rsp_fight_seq& message)
{
    fightSeqs_.emplace_back(message);
    // Each push to a sequence queue needs its entry here, or removeSeq and getSeqType would not
    // know of it.
    arrivals_.push_back(kFightSeq);
}

void VXGameFightMgr::rspRoundInitSeq(const vx::rsp_roundinit_seq& message)
{
    roundInitSeqs_.emplace_back(message);
    arrivals_.push_back(kRoundInitSeq);
}

void VXGameFightMgr::rspFightFinish(const vx::rsp_fight_finish& message)
{
    finish_.emplace(message);
    // Reads finish_, so the result has to be stored first.
    setFightUmengEvent();
}

void VXGameFightMgr::rspFightRealTimeHp(const vx::rsp_fight_realtimehp& message)
{
    realTimeHpObserver_.notify(message);
}

void VXGameFightMgr::setFightUmengEvent() const
{
    // A finish without a scene has no type to report and gives an empty kind, like the types that
    // eventKind leaves out.
    const auto kind = scene_ ? eventKind(scene_->getSceneType()) : std::string_view();
    if (kind.empty())
        return;

    auto attributes = CCUmeng::playerAttributes();
    CCUmeng::setAttrMapId(attributes);
    if (scene_->getSceneType() == vx::rsp_fight_scene::NORMAL)
        CCUmeng::setAttrMonsterGroupId(attributes, scene_->getMonsterGroupId());
    CCUmeng::setAttrTeamPlayerCnt(attributes, ownRole().getTeamData().userid_size());
    // A won NORMAL battle gives vxev_battle_pve_success, and a PK fled on a hunt map gives
    // vxev_pvp_hunt_escape.
    CCUmeng::event(fmt::format("vxev_{}{}", kind, eventOutcome(*finish_)), attributes);
}
