#pragma once

// A word that floats up over a fighter and fades: a skill's name, a change of HP, the markers of a hit's effects,
// a label, or a burst of particles.

#include "engine/Sprite.h"

#include <string_view>

class FightJumpWord : public engine::Sprite {
public:
    enum Kind { kSkillName, kNumber, kEffects, kLabel, kMarker, kParticle };
    // Effect bits of a hit (vx::EFFECT_TYPE).
    static constexpr int kKeepHp = 64;
    static constexpr int kBurst = 128;

    static FightJumpWord* create(int kind, std::string_view text, int a, int b);
    void destroySelf();

    int getKind() const { return kind_; }
    // How many times 0.8 s the word takes to fade.
    float getFadeFactor() const { return fade_; }

private:
    bool initItem(int kind, std::string_view text, int a, int b);
    void addSkillName(std::string_view text);
    void addNumber(int value, engine::Vec2 at, bool centred);
    void addEffects(int bits, int value);
    void addMarker(int which, int value);
    void addLabel(std::string_view text, int value);
    void addParticle();
    void fadeAway();

    int kind_ = 0;
    float fade_ = 1;
};
