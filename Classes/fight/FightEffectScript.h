#pragma once

// The text of an effect script, read into its elements, and that of an effect list, which names the scripts of a
// skill. A script is a run of blocks, each opened by "start:" and made of items "key:value;"; tabs and line breaks
// outside of values are skipped, and so is whatever comes before the first "start:".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FightEffectSound {
    std::string name; // played as NAME.ogg
    int delayMs = 0;
};

// One block, with the defaults that every block starts from.
struct FightEffectElement {
    enum Kind { kNone, kPng, kPlist, kSpine, kParticle };
    static constexpr int kNoDelay = -1;
    static constexpr int kNoShake = -1;
    static constexpr int kPlayOnce = -1;
    // Move vectors that stand for a direction rather than a distance.
    static constexpr int kTowardTarget = -1;
    static constexpr int kTowardEnemyCentre = -2;

    int x = 0;
    int y = 0;
    int x1 = 0;
    Kind kind = kNone; // the last of png, plist, spine and particle in the block
    std::string name;
    int speed = 100;
    std::string animation; // empty: "animation0"
    int moveTime = 0;
    int moveX = 0;
    int moveY = 0;
    int scale = 1000;
    int repeat = kPlayOnce;
    int delay = kNoDelay;
    int call = 0;
    int shake = kNoShake;
    int type = 0;
    int rotation = 0;
    std::vector<FightEffectSound> sounds; // played as the block is read
};

// One entry of an effect list "fight/effect/conf_N.txt".
struct confData {
    // Where the effect is drawn beside its fighter's row: 0 behind it, 1 in front, 2 or 20 over everything, any
    // other value behind everything.
    int layerType = 0;
    int effectId = 0;
    // Only an entry with this flag reports the end of its script to the driver.
    bool call = false;
    float delayMs = 0;
    int skillId = 0;
    // The slot that the effect belongs to.
    int ownerIndex = 0;
};

// An effect list is numbers, each ended by ';': the count, then four per entry (layer type, call flag, effect id,
// start delay). Empty when the text holds no count or one below 1; `count` then holds the count read, if any.
std::vector<confData> parseFightEffectList(std::string_view text, int& count, int skillId, int ownerIndex);

// None when the text has no "start:". Unknown keys are skipped.
std::optional<std::vector<FightEffectElement>> parseFightEffectScript(std::string_view text);

// The numbers of a value such as "300,-20,15": each read as far as it is a number, 0 where it is none.
std::vector<int> fightScriptNumbers(std::string_view value);

// Script times are played 0.8 times as long.
constexpr float fightScriptSeconds(float milliseconds)
{
    return milliseconds * 0.001f * 0.8f;
}
