/*
 * Copies the given player record and reads both ids from that copy.
 */
#include "server/Role.h"

#include "proto/obj_player.pb.h"

namespace sandbox {

Role::Role(int serverId, const vx::ObjPlayer& record, Tables::Origin origin)
    : serverId_(serverId), record_(std::make_unique<vx::ObjPlayer>(record)), tables_(std::move(origin))
{
}

// Stands here because destroying the unique_ptr needs the full ObjPlayer type.
Role::~Role() = default;

int Role::userId() const
{
    return record_->userid();
}

int Role::playerId() const
{
    return record_->playerid();
}

} // namespace sandbox
