// Teams. Each member's role record holds a copy of the team's.

#include "proto/msg_team.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Feature.h"
#include "server/features/Scene.h"

namespace sandbox {
namespace {

using Result = vx::rsp_teamresult;
using Update = vx::rsp_teamupdate;

constexpr int kTeamSize = 3;

const vx::obj_team& teamOf(const Role& role)
{
    return role.record().teamdata();
}

std::optional<vx::obj_team> findTeam(Server& server, int teamId)
{
    for (const Role& role : server.accounts().roles()) {
        if (teamId != 0 && teamOf(role).teamid() == teamId)
            return teamOf(role);
    }
    return std::nullopt;
}

int seatOf(const vx::obj_team& team, int playerId)
{
    const auto found = std::ranges::find(team.playerid(), playerId);
    return found == team.playerid().end() ? -1 : static_cast<int>(found - team.playerid().begin());
}

template <class Notice>
void tell(Server& server, int playerId, const Notice& notice)
{
    if (Session* session = server.sessionOf(playerId))
        session->send(notice);
}

void sendResult(Server& server, const Role& role, Result::RESULT outcome)
{
    Result answer;
    answer.set_ret(outcome);
    if (outcome == Result::RET_OK)
        *answer.mutable_teamdata() = teamOf(role);
    tell(server, role.playerId(), answer);
}

// Gives the team's record to every member. One who has just joined is told by the result instead.
void publish(Server& server, const vx::obj_team& team, Update::UPDATE_TYPE change, const Role& subject)
{
    Update notice;
    notice.set_ret(change);
    *notice.mutable_teamdata() = team;
    notice.set_fromuserid(subject.userId());
    notice.set_fromplayerid(subject.playerId());
    for (const int playerId : team.playerid()) {
        Role* member = server.accounts().findRole(playerId);
        if (!member)
            continue;
        *member->record().mutable_teamdata() = team;
        showChange(server, *member);
        if (change != Update::TYPE_ADD || member != &subject)
            tell(server, playerId, notice);
    }
}

void leave(Server& server, Role& role, vx::rsp_teamleave::RESULT reason)
{
    vx::obj_team team = teamOf(role);
    const int seat = seatOf(team, role.playerId());
    if (seat < 0)
        return;
    team.mutable_userid()->erase(team.userid().begin() + seat);
    team.mutable_playerid()->erase(team.playerid().begin() + seat);
    role.record().clear_teamdata();
    showChange(server, role);

    vx::rsp_teamleave notice;
    notice.set_ret(reason);
    tell(server, role.playerId(), notice);
    publish(server, team, Update::TYPE_LEAVE, role);
}

void join(Server& server, vx::obj_team team, Role& role)
{
    if (seatOf(team, role.playerId()) >= 0)
        return;
    if (team.playerid_size() >= kTeamSize)
        return sendResult(server, role, Result::RET_TEAM_FULL);
    leave(server, role, vx::rsp_teamleave::LEAVE);
    team.add_userid(role.userId());
    team.add_playerid(role.playerId());
    publish(server, team, Update::TYPE_ADD, role);
    sendResult(server, role, Result::RET_OK);
}

void ask(Session& asker, int playerId, vx::TEAM_ENTER_TYPE type, int teamId)
{
    vx::rsp_notify_enterteam notice;
    notice.set_type(type);
    notice.set_frommapid(asker.role().record().mapid());
    notice.set_fromuserid(asker.userId());
    notice.set_fromplayerid(asker.playerId());
    notice.set_teamid(teamId);
    tell(asker.server(), playerId, notice);
}

void onCreate(Session& session, const vx::req_createteam& request)
{
    vx::obj_team team;
    team.set_teamid(1);
    while (findTeam(session.server(), team.teamid()))
        team.set_teamid(team.teamid() + 1);
    team.set_teamstatus(request.teamstatus());
    if (request.has_teamclassify())
        team.set_teamclassify(request.teamclassify());
    join(session.server(), team, session.role());
}

void onApply(Session& session, const vx::req_enterteam& request)
{
    Server& server = session.server();
    const auto team = findTeam(server, request.teamid());
    const Role* captain = team ? server.accounts().findRole(team->playerid(0)) : nullptr;
    if (!captain)
        sendResult(server, session.role(), Result::RET_NOT_EXIST);
    else if (team->teamstatus() == vx::TEAM_STATUS_AUTO_ALLOW || isResident(server, *captain))
        join(server, *team, session.role());
    else
        ask(session, captain->playerId(), vx::TEAM_ENTER_TYPE_APPLY, team->teamid());
}

void onInvite(Session& session, const vx::req_invite_enterteam& request)
{
    Server& server = session.server();
    Role* guest = server.accounts().findRole(request.toplayerid());
    if (!guest)
        return;
    if (teamOf(session.role()).teamid() == 0)
        onCreate(session, {});

    const vx::obj_team team = teamOf(session.role());
    if (team.playerid_size() >= kTeamSize)
        sendResult(server, session.role(), Result::RET_TEAM_FULL);
    else if (isResident(server, *guest))
        join(server, team, *guest);
    else
        ask(session, guest->playerId(), vx::TEAM_ENTER_TYPE_INVITE, team.teamid());
}

void onConfirm(Session& session, const vx::req_confirm_enterteam& request)
{
    Server& server = session.server();
    Role* asker = server.accounts().findRole(request.fromplayerid());
    const auto team = findTeam(server, request.fromteamid());
    const bool invited = request.type() == vx::TEAM_ENTER_TYPE_INVITE;
    if (!asker || !team)
        sendResult(server, session.role(), Result::RET_NOT_EXIST);
    else if (!request.agree())
        sendResult(server, *asker, invited ? Result::RET_INVITE_REFUSE : Result::RET_LEADER_REFUSE);
    else
        join(server, *team, invited ? session.role() : *asker);
}

void onOperate(Session& session, const vx::req_teamopt& request)
{
    Server& server = session.server();
    if (request.opt() == vx::TEAM_OPT_LEAVE)
        return leave(server, session.role(), vx::rsp_teamleave::LEAVE);
    vx::obj_team team = teamOf(session.role());
    if (seatOf(team, session.playerId()) != 0)
        return session.tip("Only the captain can do that.");

    const int seat = seatOf(team, request.toplayerid());
    Role* target = seat > 0 ? server.accounts().findRole(request.toplayerid()) : nullptr;
    if (request.opt() == vx::TEAM_OPT_SET_STATUS) {
        team.set_teamstatus(request.teamstatus());
        publish(server, team, Update::TYPE_STATUS, session.role());
    } else if (request.opt() == vx::TEAM_OPT_SET_LABEL) {
        team.set_teamclassify(request.teamclassify());
        publish(server, team, Update::TYPE_TEAM_CLASSIFY, session.role());
    } else if (target && request.opt() == vx::TEAM_OPT_KICK) {
        leave(server, *target, vx::rsp_teamleave::KICKOUT);
    } else if (target) {
        team.mutable_userid()->SwapElements(0, seat);
        team.mutable_playerid()->SwapElements(0, seat);
        publish(server, team, Update::TYPE_NEW_LEADER, *target);
    }
}

const Feature feature([](Server& server) {
    server.on(onCreate);
    server.on(onApply);
    server.on(onInvite);
    server.on(onConfirm);
    server.on(onOperate);
    server.onLeave([](Session& session) { leave(session.server(), session.role(), vx::rsp_teamleave::LEAVE); });
});

} // namespace
} // namespace sandbox
