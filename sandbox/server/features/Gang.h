#pragma once

// A role's gang on the stand-in.

#include "proto/obj_scenemember.pb.h"

namespace sandbox {

class Role;
class Server;

// The gang as others see it on the role; its id is 0 without one.
vx::obj_scenemember_gang gangBadge(Server& server, Role& role);

} // namespace sandbox
