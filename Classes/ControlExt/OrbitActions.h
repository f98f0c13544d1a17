// Actions that move a node round a centre.
#pragma once

#include "engine/Action.h"

// Counter-clockwise on a circle, or with a scale step on a spiral. It counts frames, not time, and goes on counting
// when it is repeated.
class CCCircleMoveAct : public engine::IntervalAction {
public:
    CCCircleMoveAct(float duration, engine::Vec2 center, float scaleStep, float degrees);
    static CCCircleMoveAct* create(float duration, engine::Vec2 center, float scaleStep, float degrees);

private:
    void begin() override;
    void update(float progress) override;

    engine::Vec2 center_;
    float scale_ = 1;
    float scaleStep_;
    double angleStep_;
    long long updates_ = 0;
    engine::Vec2 start_;
};

struct _lrTuoyuanConfig {
    engine::Vec2 center;
    float a = 0; // the semi-major axis
    float c = 0; // from the centre to a focus
};

// Once round an ellipse, from the left end of its major axis over its top.
class CCTuoyuanAct : public engine::IntervalAction {
public:
    CCTuoyuanAct(float duration, const _lrTuoyuanConfig& config) : IntervalAction(duration), config_(config) {}
    static CCTuoyuanAct* actionWithDuration(float duration, const _lrTuoyuanConfig& config);

private:
    void update(float progress) override;

    _lrTuoyuanConfig config_;
};
