/*
 * Keeps accounts and roles in two linked lists and finds them by scanning from the front, with
 * null for no match. Because list elements do not move, the references and pointers handed out
 * stay valid until that element itself is removed.
 */
#include "server/Accounts.h"

#include "proto/obj_player.pb.h"

#include <sodium.h>

#include <algorithm>

namespace sandbox {
namespace {

template <class T, class Predicate>
T* firstWhere(std::list<T>& list, Predicate predicate)
{
    const auto found = std::ranges::find_if(list, predicate);
    return found == list.end() ? nullptr : &*found;
}

} // namespace

void Account::setPassword(const std::string& password)
{
    // The least work factor: nearly every test registers an account.
    char hash[crypto_pwhash_STRBYTES] = {};
    // The result is a terminated string that carries its own salt and work factor, so nothing else
    // has to be stored to verify it.
    const bool hashed = crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                                          crypto_pwhash_MEMLIMIT_MIN) == 0;
    // Hashing can fail for lack of memory; the former hash is then not kept.
    passwordHash = hashed ? hash : "";
}

bool Account::hasPassword(const std::string& password) const
{
    return crypto_pwhash_str_verify(passwordHash.c_str(), password.data(), password.size()) == 0;
}

Account& Accounts::add(const std::string& name)
{
    // Counts on the last account having the highest id: the first gets 10001, the next 10002.
    const int userId = accounts_.empty() ? kFirstUserId : accounts_.back().userId + 1;
    return accounts_.emplace_back(Account{.userId = userId, .name = name.empty() ? std::to_string(userId) : name});
}

Account* Accounts::find(int userId)
{
    return firstWhere(accounts_, [&](const Account& account) { return account.userId == userId; });
}

Account* Accounts::findByName(const std::string& name, bool ofChannel)
{
    return firstWhere(accounts_, [&](const Account& account) {
        // Channel accounts and others are searched apart, so the same name may exist once in each
        // group.
        return account.ofChannel == ofChannel && (account.name == name || std::to_string(account.userId) == name);
    });
}

Role& Accounts::addRole(int serverId, const vx::ObjPlayer& record, Tables::Origin tables)
{
    // The default tables are copied and not moved, since the next role needs them too.
    Role& role = roles_.emplace_back(serverId, record, tables ? std::move(tables) : roleTables_);
    // A record that brings its own id does not advance the counter.
    if (!record.has_playerid())
        role.record().set_playerid(nextPlayerId_++);
    return role;
}

void Accounts::removeRole(int playerId)
{
    // Ends the life of the role, so pointers to it must no longer be used. An unknown id changes
    // nothing.
    roles_.remove_if([&](const Role& role) { return role.playerId() == playerId; });
}

Role* Accounts::findRole(int playerId)
{
    return firstWhere(roles_, [&](const Role& role) { return role.playerId() == playerId; });
}

Role* Accounts::findRoleByName(const std::string& nickname)
{
    // Compares exactly and across all servers; the earliest role added wins.
    return firstWhere(roles_, [&](const Role& role) { return role.record().nickname() == nickname; });
}

std::vector<Role*> Accounts::rolesOf(int userId, int serverId)
{
    // Points into the list itself, so changes made through the result reach the stored roles.
    std::vector<Role*> roles;
    for (Role& role : roles_) {
        if (role.userId() == userId && role.serverId() == serverId)
            roles.push_back(&role);
    }
    return roles;
}

} // namespace sandbox
