#pragma once

// A sprite that shows only a share of its picture. It starts empty and fills from the left.

#include "engine/Sprite.h"

namespace engine {

class ProgressBar : public Sprite {
public:
    using Sprite::Sprite;

    // Each gives null when the picture or frame is missing.
    static ProgressBar* create(std::string_view path, float percentage = 0);
    static ProgressBar* create(SpriteFrame* frame, float percentage = 0);
    static ProgressBar* createFromSheet(std::string_view frameName, float percentage = 0);

    float percentage() const { return percentage_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);

    // The point that the bar grows from, as a fraction of its size: (0, 0) at first, (1, 0) to fill from the right.
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    // How much of each axis follows the percentage: (1, 0) at first, (0, 1) for an upright bar.
    void setChangeRate(Vec2 rate) { changeRate_ = rate; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    float percentage_ = 0;
    Vec2 midpoint_;
    Vec2 changeRate_{1, 0};
};

namespace act {

// For a ProgressBar; on any other node they only take their time.
Action* progressTo(float seconds, float percentage);
Action* progressFromTo(float seconds, float from, float to);

} // namespace act
} // namespace engine
