#pragma once

// The fight value as digits that roll from the old value to the new one. It removes itself after two seconds.

#include "ControlExt/CCNodeClip.h"
#include "engine/Sprite.h"

class CCFightValueEffect : public CCNodeClip {
public:
    // `digits` is a strip of 0 to 9.
    static CCFightValueEffect* create(std::string_view digits, int oldValue, int newValue);
    void removeSelf() { removeFromParent(); }
};

// One column: an endless band of the ten digits.
class CCValueDigit : public engine::Sprite {
public:
    static CCValueDigit* create(std::string_view digits, int startDigit, bool falling, float distance);
    void update(float seconds) override;

private:
    bool falling_ = false;
    float elapsed_ = 0;
};
