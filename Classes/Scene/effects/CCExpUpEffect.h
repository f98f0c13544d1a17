#pragma once

// A burst of particles, and then a light that runs along the experience bar to the new value: once along the whole
// bar for each level gained. It removes itself.

#include "engine/Layer.h"
#include "gamebase/GameDelegate.h"

class CCExpUpEffect : public engine::Layer {
public:
    static constexpr int kLightTag = 10000;

    CCExpUpEffect(float startPercent, float endPercent, int levelUps);
    static CCExpUpEffect* create(float startPercent, float endPercent, int levelUps);

    // Gets the number of level-ups, an int, when the light starts to move.
    void setDelegate(DelegatePtr delegate) { delegate_ = std::move(delegate); }

private:
    void onMoveExpPro();
    void moveExpLight(Node& light);
    void removeEffect() { removeFromParent(); }
    engine::Vec2 pointAt(float percent) const;

    float startPercent_;
    float endPercent_;
    int levelUps_;
    DelegatePtr delegate_;
};
