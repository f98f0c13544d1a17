#pragma once

// The statue of a city's master: the player who holds the place, or the NPC itself while nobody does.

#include "Scene/map/PlayerNpc.h"

namespace vx {
class obj_master_npc;
}

class CCNpcMasterControl : public PlayerNpc {
public:
    CCNpcMasterControl() : PlayerNpc(kMaster) {}
    // Null for an unknown NPC.
    static CCNpcMasterControl* create(const vx::obj_master_npc& record);
    using PlayerNpc::initItem;
    bool initItem(const vx::obj_master_npc& record);
    void updateData(const vx::obj_master_npc& record);

    int getMasterLevel() const { return masterLevel_; }
    int getStatus() const { return status_; }

private:
    int masterLevel_ = -1;
    int status_ = -1;
};
