#pragma once

// The battle stage on its own, with the frame pass that the fight driver gives it, and the sample skills.

#include "engine/Director.h"
#include "engine/Node.h"
#include "fight/FightTeam.h"

namespace stage {

constexpr int kCleave = 1001;
constexpr int kFirestorm = 1002; // its status is a buff with the particle of effect 1
constexpr int kSpringRain = 1003;
constexpr int kIronWall = 1004;

} // namespace stage

class StageHost : public engine::Node {
public:
    StageHost()
    {
        setSize(engine::winSize());
        team = add(FightTeam::create(engine::winSize()));
        scheduleUpdate();
    }
    void update(float seconds) override { team->updata(seconds); }

    FightTeam* team;
};
