// Listing, creating and deleting an account's roles, and entering and leaving the game with one.

#include "proto/msg_account.pb.h"
#include "proto/msg_createplayer.pb.h"
#include "proto/msg_delplayer.pb.h"
#include "proto/msg_heart.pb.h"
#include "proto/msg_presence.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

// Counted for one account on one server, as ownRoles lists them.
constexpr std::size_t kMaxRoles = 6;
constexpr int kResidentsServerId = 1;
constexpr std::string_view kForbiddenWord = "admin";
// A new role whose name begins so starts as world/account/veteran_role.txtpb has it: old enough to teach.
constexpr std::string_view kVeteranPrefix = "Master";

std::vector<Role*> ownRoles(Session& session)
{
    return session.server().accounts().rolesOf(session.userId(), session.serverId());
}

// An id comes from the client and may belong to anyone, so the role counts only if both its
// account and its server are the session's. Otherwise the result is null, the same as for an
// unknown id.
Role* ownRole(Session& session, int playerId)
{
    Role* role = session.server().accounts().findRole(playerId);
    return role && role->userId() == session.userId() && role->serverId() == session.serverId() ? role : nullptr;
}

void sendPresence(Session& session, vx::rsp_presence::RESULT result, const std::vector<Role*>& roles)
{
    vx::rsp_presence answer;
    answer.set_result(result);
    answer.set_time(session.server().now());
    for (const Role* role : roles)
        *answer.add_players() = role->record();
    session.send(answer);
}

// The result code follows the number of roles: none, exactly one, or several. In each case the
// list itself goes along.
void listRoles(Session& session)
{
    const std::vector<Role*> roles = ownRoles(session);
    if (roles.empty())
        sendPresence(session, vx::rsp_presence::RESULT_NO_PLAYER, roles);
    else if (roles.size() == 1)
        sendPresence(session, vx::rsp_presence::RESULT_OK, roles);
    else
        sendPresence(session, vx::rsp_presence::RESULT_MORE_PLAYER, roles);
}

// An account plays in one place at a time.
void evictOthers(Session& session)
{
    for (Session* other : session.server().players()) {
        if (other != &session && other->userId() == session.userId()) {
            other->send(vx::rsp_account_relogin());
            other->close();
        }
    }
}

void enter(Session& session, int playerId)
{
    // Checked before evictOthers, so that a wrong id does not throw out a session that is playing.
    // The refusal carries the roles that can be chosen.
    Role* role = ownRole(session, playerId);
    if (!role) {
        sendPresence(session, vx::rsp_presence::RESULT_PLAYERID_NOT_EXIST, ownRoles(session));
        return;
    }
    evictOthers(session);
    if (Account* account = session.server().accounts().find(session.userId()))
        account->lastServerId = session.serverId();
    sendPresence(session, vx::rsp_presence::RESULT_OK, {role});
    session.enter(*role);
}

void onPresence(Session& session, const vx::req_presence& request)
{
    // Leaving is looked at first, so a request to leave does so even when it names a role. Without
    // an action to leave and without a role, the request asks for the list.
    if (request.action() == vx::req_presence::ACT_GAME_OUT)
        session.leave();
    else if (request.has_playerid())
        enter(session, request.playerid());
    else
        listRoles(session);
}

// Only judges and changes nothing. The first rule broken decides the answer, so a full account
// hears of that before its name is looked at.
vx::rsp_createplayer::RESULT judgeNewRole(Session& session, const std::string& nickname)
{
    // Six roles are allowed, so the check refuses the seventh.
    if (ownRoles(session).size() >= kMaxRoles)
        return vx::rsp_createplayer::RES_MAXPLAYERCOUNT;
    // The word is refused anywhere in the name, so "myadmin2" fails as well.
    if (nickname.empty() || nickname.find(kForbiddenWord) != std::string::npos)
        return vx::rsp_createplayer::RES_INVALID_WORD;
    if (session.server().accounts().findRoleByName(nickname))
        return vx::rsp_createplayer::RES_UNIQUE_NICKNAME;
    return vx::rsp_createplayer::RES_OK;
}

void onCreateRole(Session& session, const vx::req_createplayer& request)
{
    Server& server = session.server();
    vx::rsp_createplayer answer;
    answer.set_result(judgeNewRole(session, request.nickname()));
    if (answer.result() == vx::rsp_createplayer::RES_OK) {
        // A copy of the table's row: what is filled in below belongs to the new role and leaves
        // the pattern as it was for the next one.
        auto record = server.table<vx::ObjPlayer>("account/new_role");
        record.set_userid(session.userId());
        record.set_nickname(request.nickname());
        record.set_sexy(request.sex());
        record.set_phyle(request.phyle());
        record.set_createtime(server.now());
        // Merged last, so each single field the veteran row sets wins over the one before, while
        // fields it does not set stay. Repeated fields are added to, not replaced. "Mastermind"
        // begins with the prefix and counts too.
        if (request.nickname().starts_with(kVeteranPrefix))
            record.MergeFrom(server.table<vx::ObjPlayer>("account/veteran_role"));
        // The id is given by addRole, so it can be told only after the role was added; a refused
        // request gets none.
        answer.set_playerid(server.accounts().addRole(session.serverId(), record).playerId());
    }
    session.send(answer);
}

void onDeleteRole(Session& session, const vx::req_delplayer& request)
{
    vx::rsp_delplayer answer;
    answer.set_playerid(request.playerid());
    if (!ownRole(session, request.playerid())) {
        answer.set_result(vx::rsp_delplayer::RESULT_FAIL);
    } else if (session.server().sessionOf(request.playerid())) {
        answer.set_result(vx::rsp_delplayer::RESULT_LOCK);
    } else {
        session.server().accounts().removeRole(request.playerid());
        answer.set_result(vx::rsp_delplayer::RESULT_SUCC);
    }
    session.send(answer);
}

// Each resident has its own pets, skills and so on where the world gives them (world/residents/PLAYERID/).
void settleResidents(Server& server)
{
    for (const vx::ObjPlayer& resident : server.table<vx::rsp_presence>("account/residents").players()) {
        server.accounts().addRole(
            kResidentsServerId, resident,
            [&server, playerId = resident.playerid()](const std::string& name, const std::string& type) {
                return server.readResidentTable(playerId, name, type);
            });
    }
}

const Feature feature([](Server& server) {
    settleResidents(server);
    server.on(onPresence, Gate::Zone);
    server.on(onCreateRole, Gate::Zone);
    server.on(onDeleteRole, Gate::Zone);
    server.accept<vx::req_heart>(Gate::Zone);
});

} // namespace
} // namespace sandbox
