// Accounts: registration, login and changing the password.

#include "gamebase/gm_account/msg_login.pb.h"
#include "gamebase/gm_account/msg_register.pb.h"
#include "proto/msg_account.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Feature.h"

#include <algorithm>

#include <sodium.h>

namespace sandbox {
namespace {

constexpr int kKeyLength = 8;
constexpr int kPasswordLength = 8;
// An account with a role whose name begins so is shown the notices of world/account/notices.txtpb at login; the
// others log in to no notice board.
constexpr std::string_view kHeraldPrefix = "Herald";

std::string randomText(int length)
{
    // These are 31 characters, without i, l, o, 0 and 1, which are easy to misread.
    // randombytes_uniform() picks an index below the set's size with equal chances.
    constexpr std::string_view kLetters = "abcdefghjkmnpqrstuvwxyz23456789";
    std::string text;
    for (int i = 0; i < length; ++i)
        text += kLetters[randombytes_uniform(kLetters.size())];
    return text;
}

void onRegister(Session& session, const gm::req_register& request)
{
    Accounts& accounts = session.server().accounts();
    gm::rsp_register answer;
    // These values stay when the name is taken: a user id of 0 is the refusal.
    answer.set_userid(0);
    answer.set_username("");
    answer.set_password("");
    if (!accounts.findByName(request.username(), false)) {
        Account& account = accounts.add(request.username());
        answer.set_userid(account.userId);
        answer.set_username(account.name);
        // The answer carries the very password that is stored, so a player who chose none learns
        // the generated one from it.
        answer.set_password(request.password().empty() ? randomText(kPasswordLength) : request.password());
        account.setPassword(answer.password());
    }
    session.send(answer);
}

void refuse(Session& session, gm::rsp_login::LOGIN_RESULT reason)
{
    gm::rsp_login answer;
    answer.set_result(reason);
    session.send(answer);
}

// Looks at the user's roles on all servers. The match is by prefix and case-sensitive, so a
// Heraldine counts too.
bool hasHerald(Server& server, int userId)
{
    return std::ranges::any_of(server.accounts().roles(), [userId](const Role& role) {
        return role.record().userid() == userId && role.record().nickname().starts_with(kHeraldPrefix);
    });
}

void admit(Session& session, Account& account, bool isNew)
{
    Server& server = session.server();
    // A login replaces the key of the one before. The account and the answer must hold the same
    // key.
    account.sessionKey = randomText(kKeyLength);

    // A copy of the table, so that what is filled in for this account does not reach the next
    // login.
    auto answer = server.table<gm::rsp_login>("account/login");
    answer.set_result(gm::rsp_login::LOGIN_SUCCESS);
    answer.set_userid(account.userId);
    answer.set_sessionkey(account.sessionKey);
    if (isNew)
        answer.set_reguser(true);
    // 0 means no server yet, and then the table's own value stands.
    if (account.lastServerId != 0)
        answer.set_lastserverid(account.lastServerId);
    if (hasHerald(server, account.userId))
        *answer.mutable_message() = server.table<gm::rsp_login>("account/notices").message();
    // The zone list in the table is the same for all accounts. Here its servers get this server's
    // address and a flag for whether the account has a role on them.
    for (gm::ObjServerZone& zone : *answer.mutable_zonelist()) {
        for (gm::ObjServer& entry : *zone.mutable_servers()) {
            entry.set_ip(server.address());
            entry.set_exist(!server.accounts().rolesOf(account.userId, entry.serverid()).empty());
        }
    }
    session.send(answer);
}

// There is no channel to ask, so its word is taken. It reaches no account that has a password.
void logInThroughChannel(Session& session, const std::string& name)
{
    Accounts& accounts = session.server().accounts();
    Account* known = accounts.findByName(name, true);
    // An unknown name gets its account here, while onLogin() refuses one that comes without the
    // sdk flag. Passing !known marks the answer as a new registration.
    Account& account = known ? *known : accounts.add(name);
    account.ofChannel = true;
    admit(session, account, !known);
}

void onLogin(Session& session, const gm::req_login& request)
{
    if (request.sdkflag()) {
        logInThroughChannel(session, request.username());
        return;
    }

    Account* account = session.server().accounts().findByName(request.username(), false);
    if (!account)
        refuse(session, gm::rsp_login::LOGIN_USER_NOT_EXIST);
    else if (!account->hasPassword(request.password()))
        refuse(session, gm::rsp_login::LOGIN_PASSWORD_ERROR);
    else
        admit(session, *account, false);
}

void onChangePassword(Session& session, const vx::req_changepasswd& request)
{
    // The account comes from the session; the player id in the request is echoed and decides
    // nothing. An empty new password is refused and leaves the old one in place.
    Account* account = session.server().accounts().find(session.userId());
    vx::rsp_changepasswd answer;
    answer.set_playerid(request.playerid());
    answer.set_ret(account && !request.newpasswd().empty());
    if (answer.ret())
        account->setPassword(request.newpasswd());
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.on(onRegister, Gate::Login);
    server.on(onLogin, Gate::Login);
    server.on(onChangePassword, Gate::Zone);
});

} // namespace
} // namespace sandbox
