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

} // namespace sandbox
