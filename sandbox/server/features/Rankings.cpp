// The four rankings, with the asking role in its place, and the rank tables of the activities. A world whose ranking
// lists nobody has none, and the role is not in it either.

#include "server/features/Rankings.h"
#include "gamebase/msg_comm.pb.h"
#include "proto/msg_rank.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Feature.h"

#include <algorithm>

namespace sandbox {
namespace {

using Row = vx::obj_rank_player;

void insertRole(google::protobuf::RepeatedPtrField<Row>& ranking, const Role& role, int (Row::*value)() const)
{
    if (ranking.empty())
        return;
    auto& row = *ranking.Add();
    row.set_userid(role.userId());
    row.set_playerid(role.playerId());
    row.set_nickname(role.record().nickname());
    row.set_level(role.record().level());
    row.set_phyle(role.record().phyle());
    row.set_fightvalue(role.record().fightvalue());
    std::stable_sort(ranking.begin(), ranking.end(),
                     [value](const Row& a, const Row& b) { return (a.*value)() > (b.*value)(); });
}

void onRankings(Session& session, const vx::req_rank_all&)
{
    session.send(rankingsFor(session));
}

void onRankTable(Session& session, const gm::req_comm_rank& request)
{
    auto answer = session.server().table<gm::rsp_comm_rank>("ranks/activity");
    answer.set_namespace_(request.namespace_());
    answer.set_name(request.name());
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.on(onRankings);
    server.on(onRankTable);
});

} // namespace

vx::rsp_rank_all rankingsFor(Session& session)
{
    auto answer = session.server().table<vx::rsp_rank_all>("ranks/all");
    *answer.mutable_playerfv() = answer.playerlv();
    insertRole(*answer.mutable_playerlv(), session.role(), &Row::level);
    insertRole(*answer.mutable_playerfv(), session.role(), &Row::fightvalue);
    return answer;
}

} // namespace sandbox
