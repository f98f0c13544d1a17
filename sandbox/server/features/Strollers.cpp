// Some residents walk about the town square, so that the map has other players on the move.

#include "proto/msg_ride.pb.h"
#include "proto/msg_scene.pb.h"
#include "server/Feature.h"
#include "server/features/Scene.h"

namespace sandbox {
namespace {

constexpr int kTownId = 101;
constexpr int kRiderId = 19006;

struct Spot {
    int x;
    int y;
};

// One spot for each second. A captain's team follows on the client by itself.
struct Round {
    int playerId;
    std::vector<Spot> spots;
};

const Round kRounds[] = {
    {19005, {{1310, 790}, {1310, 790}, {1310, 790}, {1100, 620}, {1100, 620}, {850, 760}, {850, 760}, {1050, 950}}},
    {kRiderId, {{1400, 880}, {1400, 880}, {1620, 720}, {1950, 680}, {1950, 680}, {1950, 680}, {1650, 860}}},
    {19003, {{1080, 900}, {1080, 900}, {1080, 900}, {1330, 960}, {1600, 900}, {1600, 900}, {1340, 860}}},
};

struct Clock {
    std::size_t seconds = 0;
};

// Each client hears of it in the form that its move flag asks for.
void tellWalk(Session& onlooker, const Role& walker, const vx::obj_point& from)
{
    const vx::obj_point& to = walker.record().point();
    if (onlooker.role().record().moveflag() != 0) {
        vx::rsp_playerpos notice;
        notice.set_mapid(kTownId);
        vx::obj_playerpos& position = *notice.add_pos();
        position.set_userid(walker.userId());
        position.set_playerid(walker.playerId());
        position.set_poitx(to.point_x());
        position.set_poity(to.point_y());
        onlooker.sendAsItIs(notice);
    } else {
        vx::rsp_scene_onmove notice;
        notice.set_userid(walker.userId());
        notice.set_playerid(walker.playerId());
        notice.set_mapid(kTownId);
        *notice.add_point() = from;
        *notice.add_point() = to;
        onlooker.sendAsItIs(notice);
    }
}

// A team waits in the square until a client joins it; then its captain goes on with its round, and the client's
// figure follows it. One who has joined a client's team waits for its captain.
bool isFree(Server& server, const Role& role)
{
    const auto& members = role.record().teamdata().playerid();
    const bool leads = !members.empty() && members[0] == role.playerId();
    const bool withClient = std::ranges::any_of(members, [&](int id) { return server.sessionOf(id); });
    return role.record().mapid() == kTownId && (leads ? withClient : !withClient);
}

// The clients in a walking captain's team follow it.
void leadTeam(Server& server, const Role& captain, const vx::obj_point& from)
{
    const vx::obj_team& team = captain.record().teamdata();
    if (team.playerid_size() == 0 || team.playerid(0) != captain.playerId())
        return;
    vx::rsp_teamleader_move walk;
    walk.set_userid(captain.userId());
    walk.set_playerid(captain.playerId());
    walk.set_mapid(kTownId);
    walk.set_teamid(team.teamid());
    *walk.add_point() = from;
    *walk.add_point() = captain.record().point();
    for (const int member : team.playerid()) {
        if (Session* client = server.sessionOf(member))
            client->sendAsItIs(walk);
    }
}

void stroll(Server& server)
{
    const std::size_t second = ++server.state<Clock>().seconds;
    for (const Round& round : kRounds) {
        Role* walker = server.accounts().findRole(round.playerId);
        if (!walker || !isFree(server, *walker))
            continue;

        const Spot next = round.spots[second % round.spots.size()];
        const vx::obj_point from = walker->record().point();
        if (from.point_x() == next.x && from.point_y() == next.y)
            continue;
        walker->record().mutable_point()->set_point_x(next.x);
        walker->record().mutable_point()->set_point_y(next.y);
        for (Session* onlooker : onlookers(server, *walker))
            tellWalk(*onlooker, *walker, from);
        leadTeam(server, *walker, from);
    }
}

void mountRider(Session& session)
{
    Role* rider = session.server().accounts().findRole(kRiderId);
    // In a world without mounts the rider walks.
    if (auto* rides = rider ? rider->table<vx::rsp_myride>("rides/own").mutable_rides() : nullptr;
        rides && !rides->empty())
        rides->Mutable(0)->set_status(vx::obj_myride::MYRIDESTATUS_RIDING);
}

const Feature feature([](Server& server) {
    server.onEnter(mountRider);
    server.everySecond(stroll);
});

} // namespace
} // namespace sandbox
