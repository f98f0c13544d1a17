/*
 * Keeps the members and messages of one room and carries walking between the client and the
 * server. Own paths go out through sendPath(), as the player's or as the captain's. Incoming
 * movement comes either as paths from other clients or as positions from the server;
 * serverSendsPositions() decides which, and both reach the same observers. The chat side sorts out
 * expired messages and copies private ones to the log of the friend or enemy who sent them.
 */
#include "logic/chat/VXGameSceneRoom.h"

#include "gamebase/GameComm.h"
#include "gamebase/Points.h"
#include "gamebase/Requests.h"
#include "gamebase/Saturated.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/friends/BuddyDetails.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/msg_scene.pb.h"

namespace {

// Otherwise the clients report whole paths to each other.
bool serverSendsPositions()
{
    return !GameComm::reportsWalkPaths();
}

bool isCurrentMap(int mapId)
{
    return mapId == screens::map().currentMapId();
}

// Serves both move requests, which have the same setters but are different types. The points keep
// the order of the path, and coordinates too large for the message's whole numbers are saturated.
template <class Request>
bool sendPath(const VXGamePlayer& player, std::span<const engine::Vec2> path)
{
    int teamId = 0;
    int seat = 0;
    player.getTeamId_SeqId(teamId, seat);

    Request request;
    request.set_userid(player.getUserId());
    request.set_playerid(player.getPlayerId());
    request.set_mapid(screens::map().currentMapId());
    request.set_teamid(teamId);
    for (const engine::Vec2 step : path) {
        auto& point = *request.add_point();
        point.set_point_x(saturatedWhole(step.x));
        point.set_point_y(saturatedWhole(step.y));
    }
    return send(request);
}

} // namespace

VXGameSceneRoomMember* VXGameSceneRoom::getMember(int index) const
{
    // The cast relies on createMember(), which makes the members as VXGameSceneRoomMember.
    return static_cast<VXGameSceneRoomMember*>(GameChatRoom::getMember(index));
}

VXGameSceneRoomMember* VXGameSceneRoom::findMember(int userId, int playerId) const
{
    return static_cast<VXGameSceneRoomMember*>(GameChatRoom::findMember(userId, playerId));
}

// The table of teams on the map is the map's members as of its last refresh; one that leaves takes his team with him
// only at the next one.
void VXGameSceneRoom::membersLeaving()
{
    if (getName() != room::kScene)
        return;
    if (auto* teams = VXGameTeamMgr::existing())
        teams->settleTeams();
}

std::unique_ptr<GameRoomMember> VXGameSceneRoom::createMember() const
{
    return std::make_unique<VXGameSceneRoomMember>();
}

bool VXGameSceneRoom::appendChatMsg(const gm::rsp_room_chatmsg& message)
{
    if (!GameComm::isInEffectiveTime(message.endtime()))
        return false;
    // A private message from a friend or enemy goes into that buddy's log and into this room. From
    // a stranger it is refused in the friend and enemy rooms, but the player's own echo passes, as
    // its sender is the own account.
    if (message.type() == gm::CHAT_TYPE_PRIVATE) {
        if (auto* buddy = findFriendOrEnemy(message.from_userid(), message.from_playerid()))
            buddy->appendChatMsg(message);
        else if (isPrivateRoom() && !GameComm::isMineAccount(message.from_userid(), message.from_playerid()))
            return false;
    }
    return GameChatRoom::appendChatMsg(message);
}

bool VXGameSceneRoom::isPrivateRoom() const
{
    return getName() == room::kFriend || getName() == room::kEnemy;
}

void VXGameSceneRoom::initSyncNotify()
{
    handlers_.on(this, &VXGameSceneRoom::onRespSyncMovePath);
    handlers_.on(this, &VXGameSceneRoom::onRespPlayerFlashMove);
    // The path handler above is registered in both modes and drops its notices itself when the
    // server sends positions.
    if (!serverSendsPositions())
        return;
    handlers_.on(this, &VXGameSceneRoom::onRespSyncMovePathByServer);
    handlers_.on(this, &VXGameSceneRoom::onRespCaptainSyncMovePathByServer);
}

bool VXGameSceneRoom::syncMyMovePath(const VXGamePlayer& player, std::span<const engine::Vec2> path)
{
    return sendPath<vx::req_scene_move>(player, path);
}

bool VXGameSceneRoom::syncMyMovePath(const VXGamePlayer& player, engine::Vec2 point)
{
    // The span points at the parameter, which is enough because the request is filled before the
    // call returns.
    return syncMyMovePath(player, std::span(&point, 1));
}

bool VXGameSceneRoom::syncCaptainMovePath(const VXGamePlayer& player, std::span<const engine::Vec2> path)
{
    return sendPath<vx::req_teamleader_move>(player, path);
}

bool VXGameSceneRoom::syncCaptainMovePath(const VXGamePlayer& player, engine::Vec2 point)
{
    return syncCaptainMovePath(player, std::span(&point, 1));
}

void VXGameSceneRoom::onRespSyncMovePath(const vx::rsp_scene_onmove& notice)
{
    if (serverSendsPositions() || !isCurrentMap(notice.mapid()))
        return;
    const auto* walker = findMember(notice.userid(), notice.playerid());
    // The others of a team follow their captain's path.
    if (!walker || (walker->getTeamId() >= 1 && walker->getSeqId() >= 1))
        return;
    // The observers get a pointer to the notice itself and not a copy. Which of path and positions
    // is set tells them the kind of movement.
    moveObservers_.notify({.path = &notice});
}

void VXGameSceneRoom::onRespSyncMovePathByServer(const vx::rsp_playerpos& notice)
{
    if (isCurrentMap(notice.mapid()))
        moveObservers_.notify({.positions = &notice});
}

void VXGameSceneRoom::onRespCaptainSyncMovePathByServer(const vx::rsp_teamleader_move& notice)
{
    captainObserver_.notify(notice);
}

void VXGameSceneRoom::onRespPlayerFlashMove(const vx::rsp_scene_flashmove& notice)
{
    // A notice for another map, such as one just left, is dropped, because its point would mean a
    // different place here.
    if (isCurrentMap(notice.mapid()))
        screens::map().memberFlashMoveCallBack(notice.userid(), notice.playerid(), toVec2(notice.point()));
}
