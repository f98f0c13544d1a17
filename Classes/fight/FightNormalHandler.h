#pragma once

// The playback of every kind of battle; it adds nothing to its base.

#include "fight/FightBaseHandler.h"

class FightNormalHandler : public FightBaseHandler {
public:
    static FightNormalHandler* create();
};
