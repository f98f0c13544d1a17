// Entering maps, and passing on how the players walk there.

#include "server/features/Scene.h"

#include "gamebase/Rows.h"
#include "gamebase/gm_chatroom/GameChatRoom.h"
#include "proto/msg_map.pb.h"
#include "proto/msg_ride.pb.h"
#include "proto/msg_scene.pb.h"
#include "proto/obj_scenedata.pb.h"
#include "proto/obj_scenemember.pb.h"
#include "server/Feature.h"
#include "server/features/Farm.h"
#include "server/features/Gang.h"

namespace sandbox {
namespace {

using MemberNotice = gm::rsp_room_sync_member;

constexpr int kNoSuchPlace = vx::SCENE_RESULT_REFUSED_6;

// The record keeps its map id after the role has left, so this flag tells whether the player is
// really there. It is false until enterMap sets it.
struct Presence {
    bool onMap = false;
};

// Shared by the whole server and called by sendRoom in the order in which they were added.
struct Furnishers {
    std::vector<MapFurnisher> all;
};

// Residents never enter a map through a session, so for them the map id in the record is enough.
bool standsOn(Server& server, Role& role, int mapId)
{
    return role.record().mapid() == mapId && (isResident(server, role) || role.state<Presence>().onMap);
}

// Others see a mount by its figure, as the rider itself does.
int riddenFigure(Server& server, Role& role)
{
    const auto* mount = findRow(role.table<vx::rsp_myride>("rides/own").rides(), &vx::obj_myride::status,
                                vx::obj_myride::MYRIDESTATUS_RIDING);
    const auto* ride =
        mount ? findRow(server.table<vx::rsp_rides>("rides/table").rides(), &vx::obj_rideinfo::rideid, mount->rideid())
              : nullptr;
    return ride ? ride->fileid() : 0;
}

// Describes a role in two layers: the outer member says who it is, and its data field carries the
// figure as serialized bytes. sendRoom and announce both use it, so a role looks the same in the
// list and in a later notice.
gm::obj_room_member describe(Server& server, Role& role)
{
    const vx::ObjPlayer& record = role.record();
    vx::obj_scenemember figure;
    figure.set_sexy(record.sexy());
    figure.set_phyle(record.phyle());
    figure.set_mapid(record.mapid());
    *figure.mutable_point() = record.point();
    figure.set_level(record.level());
    figure.set_fightvalue(record.fightvalue());
    figure.set_viplevel(record.vip());
    // The larger of the two, so the current health never exceeds the maximum shown.
    figure.set_maxhp(std::max(record.fightspan().hp(), record.hp()));
    figure.set_currenthp(record.hp());
    figure.set_pkvalue(record.pkvalue());
    figure.set_nickname(record.nickname());
    figure.set_rideid(riddenFigure(server, role));
    figure.mutable_title()->set_titleid(record.titleid());
    *figure.mutable_teamdata() = record.teamdata();
    // Sets the id to the value it already has, which marks the field as present even for a role
    // without a team.
    figure.mutable_teamdata()->set_teamid(record.teamdata().teamid());
    *figure.mutable_gang() = gangBadge(server, role);

    gm::obj_room_member member;
    member.set_userid(role.userId());
    member.set_playerid(role.playerId());
    member.set_nickname(record.nickname());
    member.set_data(figure.SerializeAsString());
    return member;
}

template <class Notice>
void tellOnlookers(Server& server, const Role& role, const Notice& notice)
{
    for (Session* onlooker : onlookers(server, role))
        onlooker->sendAsItIs(notice);
}

// The audience is found by the map id in the record at this moment. A notice of leaving must
// therefore go out before that id changes, and one of arriving after it.
void announce(Server& server, Role& role, MemberNotice::SYNC_METHOD method)
{
    MemberNotice notice;
    notice.set_roomid(room::kScene);
    notice.set_method(method);
    *notice.mutable_member() = describe(server, role);
    tellOnlookers(server, role, notice);
}

void leaveMap(Session& session)
{
    // exchange clears the flag and tells what it was, so a second call sends no second notice.
    // This matters because enterMap and the end of a session both come here.
    if (std::exchange(session.role().state<Presence>().onMap, false))
        announce(session.server(), session.role(), MemberNotice::SYNC_DELETE);
}

// Sends the map and point now in the record. After a refusal these are still the old ones, so the
// client learns where the role remains.
void confirm(Session& session, int result)
{
    vx::rsp_room_presence_confirm answer;
    answer.set_result(result);
    answer.set_tomapid(session.role().record().mapid());
    *answer.mutable_topoint() = session.role().record().point();
    session.send(answer);
}

void sendRoom(Session& session, int ownerPlayerId)
{
    Server& server = session.server();
    gm::rsp_room_presence answer;
    answer.set_roomid(room::kScene);
    // Goes through roles instead of sessions, because residents have no session. The role itself
    // is listed too, as enterMap has already put it on the map.
    for (Role& other : server.accounts().roles()) {
        if (standsOn(server, other, session.role().record().mapid()))
            *answer.add_members() = describe(server, other);
    }
    // Runs after the members are in, and lets other features add their own data to the same
    // answer.
    for (const MapFurnisher& furnish : server.state<Furnishers>().all)
        furnish(session, ownerPlayerId, answer);
    session.send(answer);
}

void onPresence(Session& session, const gm::req_room_presence& request)
{
    if (request.roomid() != room::kScene)
        return;
    vx::obj_scenedata wish;
    // The partial parse accepts a wish that lacks required fields. One without a map id reads as 0
    // and leads to the role's last place.
    wish.ParsePartialFromString(request.data());
    const vx::ObjPlayer& record = session.role().record();
    // Map 0 asks for wherever the role was last.
    if (wish.mapid() == 0)
        enterMap(session, record.mapid(), record.point());
    else
        enterMap(session, wish.mapid(), wish.point(), request.toplayerid());
}

void onTravelToPlace(Session& session, const vx::req_scene_transmit& request)
{
    enterMap(session, request.tomapid(), request.topoint());
}

void onTravelToPlayer(Session& session, const vx::req_player_scene_transmit& request)
{
    const Role* target = session.server().accounts().findRole(request.targetpid());
    // A resident counts as online, so it can be travelled to like a player.
    if (target && isOnline(session.server(), *target))
        enterMap(session, target->record().mapid(), target->record().point());
    else
        session.tip("That player is not online.");
}

void onPosition(Session& session, const vx::req_playerpos& request)
{
    vx::ObjPlayer& record = session.role().record();
    // A report may still be under way when the map has changed.
    if (request.mapid() != record.mapid())
        return;
    // Changes the record without a confirmation to the sender; only the others on the map are
    // told.
    record.mutable_point()->set_point_x(request.pos().poitx());
    record.mutable_point()->set_point_y(request.pos().poity());

    vx::rsp_playerpos notice;
    notice.set_mapid(record.mapid());
    *notice.add_pos() = request.pos();
    tellOnlookers(session.server(), session.role(), notice);
}

// The user and player ids come from the session and not from the request, so a walk is shown as
// the sender's own. Both kinds of walk share these fields.
template <class Notice, class Request>
Notice walkOf(const Session& session, const Request& request)
{
    Notice notice;
    notice.set_userid(session.userId());
    notice.set_playerid(session.playerId());
    notice.set_mapid(request.mapid());
    *notice.mutable_point() = request.point();
    return notice;
}

void onWalk(Session& session, const vx::req_scene_move& request)
{
    // Stores the end of the path at once: after a walk over three points the record holds the
    // third. The test for an empty path is needed, since rbegin would then point at nothing.
    if (request.mapid() == session.role().record().mapid() && !request.point().empty())
        *session.role().record().mutable_point() = *request.point().rbegin();
    tellOnlookers(session.server(), session.role(), walkOf<vx::rsp_scene_onmove>(session, request));
}

// Only passes the walk on; unlike onWalk it does not move the role's record.
void onCaptainWalk(Session& session, const vx::req_teamleader_move& request)
{
    auto notice = walkOf<vx::rsp_teamleader_move>(session, request);
    notice.set_teamid(request.teamid());
    tellOnlookers(session.server(), session.role(), notice);
}

void onSetAppellation(Session& session, const vx::req_set_appellation& request)
{
    session.role().record().set_appellation(request.appellationid());
    vx::rsp_set_appellation answer;
    answer.set_result(true);
    session.send(answer);
}

void addFarm(Session& session, int ownerPlayerId, gm::rsp_room_presence& answer)
{
    // Runs for every map that is entered, so it has to pass over all but the farm. The record
    // already has the new map here, as enterMap sets it before sendRoom.
    if (session.role().record().mapid() != kFarmMapId)
        return;
    gm::obj_room_data& farm = *answer.add_roomdata();
    farm.set_datatype(0);
    // The owner is the player named in the request to enter; enterFarm gets it along with the
    // visitor's session.
    farm.set_data(enterFarm(session, ownerPlayerId));
}

const Feature feature([](Server& server) {
    server.on(onPresence);
    server.on(onTravelToPlace);
    server.on(onTravelToPlayer);
    server.on(onPosition);
    server.on(onWalk);
    server.on(onCaptainWalk);
    server.on(onSetAppellation);
    // Without this, the others on the map would go on seeing a player who has left the game.
    server.onLeave(leaveMap);
    furnishMaps(server, addFarm);
});

} // namespace

// Residents are told apart by having no account, not by a mark on the role.
bool isResident(Server& server, const Role& role)
{
    return server.accounts().find(role.userId()) == nullptr;
}

bool isOnline(Server& server, const Role& role)
{
    return isResident(server, role) || server.sessionOf(role.playerId());
}

// Works on its own list of sessions: the role itself is taken out, and so is everyone who does not
// stand on the map in the role's record. Residents are never in it, since they have no session.
std::vector<Session*> onlookers(Server& server, const Role& role)
{
    auto sessions = server.players();
    std::erase_if(sessions, [&](Session* other) {
        return &other->role() == &role || !standsOn(server, other->role(), role.record().mapid());
    });
    return sessions;
}

void enterMap(Session& session, int mapId, const vx::obj_point& point, int ownerPlayerId)
{
    // Checked before leaveMap, so a refused role stays on its map and the others see no change.
    if (!findRow(session.server().table<vx::rsp_map>("map/maps").items(), &vx::obj_map::mapid, mapId)) {
        confirm(session, kNoSuchPlace);
        return;
    }

    // Has to come before the new map id is set, because the notice goes to those on the map in the
    // record. Moved below, it would reach the new map, and the old one would keep the figure.
    leaveMap(session);
    Role& role = session.role();
    role.record().set_mapid(mapId);
    role.record().mutable_point()->set_point_x(point.point_x());
    role.record().mutable_point()->set_point_y(point.point_y());
    // Set before sendRoom, whose list would otherwise lack the role itself.
    role.state<Presence>().onMap = true;

    // The client hears first that the move was granted, then who is there; the others are told
    // last.
    confirm(session, vx::SCENE_RESULT_GRANTED);
    sendRoom(session, ownerPlayerId);
    announce(session.server(), role, MemberNotice::SYNC_ADD);
}

// To be called after the record or a table behind the figure has changed, since the notice is
// built from their present values.
void showChange(Server& server, Role& role)
{
    announce(server, role, MemberNotice::SYNC_UPDATE);
}

void furnishMaps(Server& server, MapFurnisher furnish)
{
    server.state<Furnishers>().all.push_back(std::move(furnish));
}

} // namespace sandbox
