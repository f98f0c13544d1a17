#pragma once

// The text of an effect script, read into its elements. A script is a run of blocks, each opened by "start:" and
// made of items "key:value;"; tabs and line breaks outside of values are skipped, and so is whatever comes before the
// first "start:".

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

// None when the text has no "start:". Unknown keys are skipped.
std::optional<std::vector<FightEffectElement>> parseFightEffectScript(std::string_view text);

// The numbers of a value such as "300,-20,15": each read as far as it is a number, 0 where it is none.
std::vector<int> fightScriptNumbers(std::string_view value);

// Script times are played 0.8 times as long.
constexpr float fightScriptSeconds(float milliseconds)
{
    return milliseconds * 0.001f * 0.8f;
}
