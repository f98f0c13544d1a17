/*
 * Both actions place their target anew in each update, one from a count of updates and the other
 * from the progress alone.
 */
#include "ControlExt/OrbitActions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

} // namespace

// The step is in radians per frame at 60 frames a second: 360 degrees in 6 seconds make 1 degree a
// frame. A duration of zero gives no turn instead of a division by zero.
CCCircleMoveAct::CCCircleMoveAct(float duration, engine::Vec2 center, float scaleStep, float degrees)
    : IntervalAction(duration), center_(center), scaleStep_(scaleStep),
      angleStep_(duration > 0 ? degrees / duration * kFrameSeconds / kDegreesPerRadian : 0)
{
}

CCCircleMoveAct* CCCircleMoveAct::create(float duration, engine::Vec2 center, float scaleStep, float degrees)
{
    return engine::make<CCCircleMoveAct>(duration, center, scaleStep, degrees);
}

void CCCircleMoveAct::begin()
{
    start_ = target().position();
}

void CCCircleMoveAct::update(float /*progress*/)
{
    scale_ += scaleStep_;
    // The whole angle is applied to the starting offset each time, so rounding errors in the
    // position do not pile up.
    const double angle = static_cast<double>(++updates_) * angleStep_;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const auto [x, y] = start_ - center_;
    target().setPosition(center_ + engine::Vec2{x * cosine - y * sine, x * sine + y * cosine} * scale_);
}

CCTuoyuanAct* CCTuoyuanAct::actionWithDuration(float duration, const _lrTuoyuanConfig& config)
{
    return engine::make<CCTuoyuanAct>(duration, config);
}

void CCTuoyuanAct::update(float progress)
{
    const auto [center, a, c] = config_;
    // With a = 5 and c = 3 this gives 4. The lower bound keeps a c beyond a from yielding a root
    // of a negative number; the path is then a flat line.
    const float b = std::sqrt(std::max(a * a - c * c, 0.0f));
    const float angle = 2 * engine::kPi * progress;
    target().setPosition(center + engine::Vec2{-a * std::cos(angle), b * std::sin(angle)});
}
