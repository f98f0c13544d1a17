#pragma once

// The turning rings behind a piece of equipment or a pet, at the top of the forging tabs and the pet tabs.

#include "engine/Node.h"

class WeaponEquipBg : public engine::Node {
public:
    static WeaponEquipBg* create();

private:
    void initSelf();
};
