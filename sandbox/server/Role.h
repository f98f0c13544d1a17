#pragma once

// A role on the stand-in: its record, and whatever the features keep for it.

#include "server/Scratch.h"
#include "server/Tables.h"

namespace vx {
class ObjPlayer;
}

namespace sandbox {

class Role {
public:
    Role(int serverId, const vx::ObjPlayer& record, Tables::Origin origin);
    ~Role();

    int serverId() const { return serverId_; }
    int userId() const;
    int playerId() const;

    // Saved between runs. Session::sendRole tells the client of a change.
    vx::ObjPlayer& record() { return *record_; }
    const vx::ObjPlayer& record() const { return *record_; }

    // The role's own copy of sandbox/world/NAME.txtpb; saved between runs.
    template <class T>
    T& table(std::string_view name)
    {
        return tables_.get<T>(name);
    }
    Tables& tables() { return tables_; }

    // Lasts until the stand-in stops.
    template <class T>
    T& state()
    {
        return scratch_.get<T>();
    }

private:
    int serverId_;
    std::unique_ptr<vx::ObjPlayer> record_;
    Tables tables_;
    Scratch scratch_;
};

} // namespace sandbox
