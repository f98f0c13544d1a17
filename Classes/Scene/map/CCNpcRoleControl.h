#pragma once

// An NPC that always has a player's figure, such as the guard of a farm.

#include "Scene/map/PlayerNpc.h"

namespace vx {
class obj_role_npc;
}

class CCNpcRoleControl : public PlayerNpc {
public:
    CCNpcRoleControl() : PlayerNpc(kRole) {}
    // Null for an unknown NPC.
    static CCNpcRoleControl* create(const vx::obj_role_npc& record);
    using PlayerNpc::initItem;
    bool initItem(const vx::obj_role_npc& record);
    void updateData(const vx::obj_role_npc& record);

    int getdirection() const { return direction_; }
    void setdirection(int direction) { direction_ = direction; }

private:
    bool showPlayer(const vx::obj_role_npc& record);
    void showData(const vx::obj_role_npc& record);

    int direction_ = 0;
};
