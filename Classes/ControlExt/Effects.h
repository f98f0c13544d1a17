// Particle effects that run by themselves over buttons, icons and the whole window.
#pragma once

#include "engine/ColorLayer.h"
#include "engine/Sprite.h"
#include "gamebase/GameDelegate.h"

// A spark that runs clockwise round a rectangle.
class CCBtnEffect : public engine::ColorLayer {
public:
    using ColorLayer::ColorLayer;
    // An all-zero rectangle is the layer's own border. Null when the particle file is missing.
    static CCBtnEffect* create(engine::Size size, engine::Rect path = {});
};

// Sparks on the four sides of a box.
class CCChoseEffect : public engine::Sprite {
public:
    static CCChoseEffect* create(engine::Size box);
};

// A burst of gained experience, which after a second falls towards the experience bar.
class CCExpEffect : public engine::Sprite {
public:
    // `landing` is the place along the bar, from 0 to 1.
    static CCExpEffect* create(float landing);
};

// Flowers that fall over the whole window.
class CCFlowerEffect : public engine::Layer {
public:
    static CCFlowerEffect* create(float duration);
    // Called with the effect each time the duration has passed.
    void setDelegate(DelegatePtr delegate) { delegate_ = std::move(delegate); }

private:
    DelegatePtr delegate_;
};

// The burst of smelting.
class CCRongLianEffect : public engine::Layer {
public:
    static CCRongLianEffect* create();
};
