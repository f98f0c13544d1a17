#pragma once

// Who stands on which map. The residents are always there; a client's role from its first entry until it leaves.

#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "proto/obj_point.pb.h"

#include <functional>

namespace sandbox {

class Role;
class Server;
class Session;

// A resident has no client, so the features answer in its place, and it agrees to everything.
bool isResident(Server& server, const Role& role);
bool isOnline(Server& server, const Role& role);
// The other clients on the role's map.
std::vector<Session*> onlookers(Server& server, const Role& role);

// Grants the change of map, and sends who and what is there. The owner is that of the copy of the map, as of a farm.
void enterMap(Session& session, int mapId, const vx::obj_point& point, int ownerPlayerId = 0);
// Shows the others on the map a change of the role's record.
void showChange(Server& server, Role& role);

// For a feature that adds NPCs or room data to what a client gets on entering a map.
using MapFurnisher = std::function<void(Session&, int ownerPlayerId, gm::rsp_room_presence&)>;
void furnishMaps(Server& server, MapFurnisher furnish);

} // namespace sandbox
