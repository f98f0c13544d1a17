#pragma once

// The accounts and roles that the stand-in knows.

#include "server/Role.h"

#include <list>
#include <vector>

namespace sandbox {

// Low user ids would collide with the client's fixed node tags.
constexpr int kFirstUserId = 10001;
constexpr int kFirstPlayerId = 20001;

struct Account {
    int userId = 0;
    std::string name;
    std::string passwordHash;
    bool ofChannel = false; // vouched for by a channel's own service, and so without a password
    int lastServerId = 0;
    std::string sessionKey; // of the last login; not saved

    void setPassword(const std::string& password);
    bool hasPassword(const std::string& password) const;
};

class Accounts {
public:
    explicit Accounts(Tables::Origin roleTables) : roleTables_(std::move(roleTables)) {}

    std::list<Account>& all() { return accounts_; }
    // An empty name becomes the user id in decimal.
    Account& add(const std::string& name);
    Account* find(int userId);
    // The client logs in with the name or with the user id in decimal.
    Account* findByName(const std::string& name, bool ofChannel);

    std::list<Role>& roles() { return roles_; }
    // A record without a player id gets the next one. Its tables start as a new role's, or from `tables`.
    Role& addRole(int serverId, const vx::ObjPlayer& record, Tables::Origin tables = {});
    void removeRole(int playerId);
    Role* findRole(int playerId);
    Role* findRoleByName(const std::string& nickname);
    std::vector<Role*> rolesOf(int userId, int serverId);

    // Never goes back, because the client names files after player ids.
    int nextPlayerId() const { return nextPlayerId_; }
    void setNextPlayerId(int playerId) { nextPlayerId_ = playerId; }

private:
    Tables::Origin roleTables_;
    std::list<Account> accounts_;
    std::list<Role> roles_;
    int nextPlayerId_ = kFirstPlayerId;
};

} // namespace sandbox
