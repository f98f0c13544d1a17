#pragma once

// Tells the game server every ten seconds that the role is still there. Runs for as long as it lives.

#include "engine/Scheduler.h"

class GameHeartBeat {
public:
    GameHeartBeat();

    void resetTick() { elapsed_ = 0; }

private:
    void update(float seconds);

    float elapsed_ = 0;
    engine::Timers timers_;
};
