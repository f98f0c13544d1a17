#pragma once

// What the map's room needs of the farm.

#include <string>

namespace sandbox {

class Session;

constexpr int kFarmMapId = 309;

// Notes whose farm the session now sees (its own for an unknown owner), and gives that farm as room data of type 0.
std::string enterFarm(Session& session, int ownerPlayerId);

} // namespace sandbox
