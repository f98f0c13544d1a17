#pragma once

// The battles of the stand-in. It plays a real little fight: the scene, a round-start sequence, then the actions, and
// it waits only for the client's ready after a sequence that names the player as next. The player's chosen skill,
// automatic fighting and escape are honoured. The finish, with the loot, follows the last sequence.
//
// A battle starts when the player walks up to one of the monsters of the field, or from a test:
//
//     sandbox::startBattle(session(), sandbox::randomBattle(seed));

#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

class Session;

struct BattleFighter {
    int index = 0;
    int type = 3; // vx::MEMBERTYPE: 1 role, 2 pet, 3 monster, 4 boss
    int memberId = 0;
    std::string name;
    int hp = 0;
    int maxHp = 0;
    int sp = 0;
    int attack = 100;
    int userId = 0;
    int playerId = 0;
    // What the opening of the battle shows of a side's leader; 0 shows none.
    int level = 0;
    int power = 0;
};

struct BattlePlan {
    enum class Escape { Granted, Refused };

    int kind = 0; // vx::rsp_fight_scene_SCENE_TYPE
    std::uint32_t seed = 1;
    // The player's own role is added at `playerIndex`; these stand beside it and against it.
    int playerIndex = 4;
    std::vector<BattleFighter> allies;
    std::vector<BattleFighter> enemies;
    Escape escape = Escape::Granted;
    bool noEscape = false;
    int monsterGroupId = 0;
    // How much of the own role's attack its blows do, in percent.
    int ownPower = 100;
    // In percent, for each blow: a counter-blow, a revival of a fallen ally, a lasting effect.
    int reactChance = 0;
    int reviveChance = 0;
    int buffChance = 0;
    // An action with a skill that no table knows, or without anything that it does.
    int oddChance = 0;
    // A map that a beaten player is carried to, while the client still plays the battle back; 0 for none.
    int carriedToMapId = 0;
    // After this many rounds the side with more HP in all wins.
    int mostRounds = 30;
};

// A battle of any kind with up to 18 fighters, lasting effects, deaths and revivals.
BattlePlan randomBattle(std::uint32_t seed);
// Replaces a battle under way.
void startBattle(Session& session, const BattlePlan& plan);
// Whether the role is in a battle of the stand-in.
bool isInBattle(Session& session);
// The fighters as the last sequence sent left them.
const std::vector<BattleFighter>* battleFighters(Session& session);

} // namespace sandbox
