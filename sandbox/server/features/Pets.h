#pragma once

// A role's pets on the stand-in.

#include "proto/msg_pet.pb.h"

namespace sandbox {

class Role;
class Server;
class Session;

// With their attributes worked out.
vx::rsp_mypet& petsOf(Server& server, Role& role);
// Gives the role the pet of an egg, and tells the client.
void hatchPet(Session& session, int eggArticleId);
// Gives the role a new pet of that kind, and tells the client. False for a kind that is not a pet.
bool givePet(Session& session, int kind, int level = 1, int stars = 0);

} // namespace sandbox
