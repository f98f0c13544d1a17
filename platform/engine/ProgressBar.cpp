/*
 * Draws a share of a sprite's frame and animates that share. draw turns the stored percentage into
 * one stretch per axis and hands the resulting rectangle to drawWithin. The progress actions go
 * through setPercentage, so animated values are clamped like direct ones.
 */
#include "engine/ProgressBar.h"

#include "engine/Action.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kFull = 100;

struct Stretch {
    float start;
    float length;
};

// The part of one axis that shows, as fractions: centred on the midpoint as far as the ends allow.
Stretch filledStretch(float share, float midpoint, float rate)
{
    // The rate blends from the whole axis (0) to the share (1). Share 0.5, midpoint 1 and rate 1
    // give length 0.5 and start clamp(0.75, 0, 0.5) = 0.5, the right half. With length held to
    // 0..1, the upper bound 1 - length cannot fall below 0.
    const float length = std::clamp(std::lerp(1.0f, share, rate), 0.0f, 1.0f);
    return {std::clamp(midpoint - length / 2, 0.0f, 1 - length), length};
}

class Progress : public IntervalAction {
public:
    Progress(float seconds, std::optional<float> from, float to) : IntervalAction(seconds), from_(from), to_(to) {}

    // Without a fixed start there is no value to go back to, so the action serves as its own
    // reverse.
    Action* reverse() override { return from_ ? act::progressFromTo(duration(), to_, *from_) : this; }

private:
    ProgressBar* bar() const { return dynamic_cast<ProgressBar*>(&target()); }

    // Read when the action begins, not when it is made, so that it continues from what the bar
    // shows then.
    void begin() override { start_ = from_.value_or(bar() ? bar()->percentage() : 0); }

    void update(float progress) override
    {
        if (bar())
            bar()->setPercentage(std::lerp(start_, to_, progress));
    }

    std::optional<float> from_;
    float to_;
    float start_ = 0;
};

} // namespace

ProgressBar* ProgressBar::create(std::string_view path, float percentage)
{
    return create(SpriteFrame::create(path), percentage);
}

ProgressBar* ProgressBar::create(SpriteFrame* frame, float percentage)
{
    if (!frame)
        return nullptr;
    auto* bar = make<ProgressBar>(frame);
    bar->setPercentage(percentage);
    return bar;
}

ProgressBar* ProgressBar::createFromSheet(std::string_view frameName, float percentage)
{
    return create(frameCache().frame(frameName), percentage);
}

void ProgressBar::setPercentage(float percentage)
{
    // Written so that 0 / 0, which is not a number, empties the bar.
    percentage_ = percentage > 0 ? std::min(percentage, kFull) : 0;
}

void ProgressBar::draw(Renderer& renderer, const Transform& toWorld)
{
    if (!frame())
        return;
    const auto [width, height] = frame()->size();
    const Stretch across = filledStretch(percentage_ / kFull, midpoint_.x, changeRate_.x);
    const Stretch up = filledStretch(percentage_ / kFull, midpoint_.y, changeRate_.y);
    drawWithin({across.start * width, up.start * height, across.length * width, up.length * height}, renderer, toWorld);
}

Action* act::progressTo(float seconds, float percentage)
{
    return make<Progress>(seconds, std::nullopt, percentage);
}

Action* act::progressFromTo(float seconds, float from, float to)
{
    return make<Progress>(seconds, from, to);
}

} // namespace engine
