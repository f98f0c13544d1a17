#pragma once

// What two roles are to each other on the stand-in.

#include "proto/obj_friend_buddydata.pb.h"

#include <optional>

namespace sandbox {

class Role;
class Server;

// What the owner's roster says of a confirmed friend.
std::optional<vx::obj_friend_buddydata> friendship(Role& owner, int playerId);
// Changes that entry, and tells the owner's client.
void setFriendship(Server& server, Role& owner, const Role& other, const vx::obj_friend_buddydata& bond);

} // namespace sandbox
