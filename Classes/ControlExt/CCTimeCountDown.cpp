/*
 * Drives the value from frame time while on stage: update gathers milliseconds and moves by whole
 * steps, or for kNumber derives the value from the elapsed share. onExit notes the clock, onEnter
 * passes the gap to catchUp, and both routes end in finish, which stops the updates before telling
 * the delegate.
 */
#include "ControlExt/CCTimeCountDown.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Environment.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace {

// 3725 becomes "01:02:05" as kClock, "1h2m5s" as kUnits and "3725" otherwise. kUnits drops leading
// zero units, so 125 is "2m5s".
std::string formatted(int value, int format)
{
    const int hours = value / 3600;
    const int minutes = value % 3600 / 60;
    const int seconds = value % 60;
    if (format == CCTimeCountDown::kClock)
        return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (format != CCTimeCountDown::kUnits)
        return std::to_string(value);
    if (hours > 0)
        return fmt::format("{}h{}m{}s", hours, minutes, seconds);
    return minutes > 0 ? fmt::format("{}m{}s", minutes, seconds) : fmt::format("{}s", seconds);
}

} // namespace

CCTimeCountDown::CCTimeCountDown(int start, int end, int step, int format)
    : start_(start), value_(start), end_(end), format_(format), step_(step), countsDown_(end < start),
      leaveTime_(engine::nowSeconds())
{
}

CCTimeCountDown* CCTimeCountDown::create(int start, int end, int step, int format, float fontSize, engine::Color color,
                                         bool shadow)
{
    auto* counter = engine::make<CCTimeCountDown>(start, end, step, format);
    counter->label_ = ui::label(counter, {}, {.size = fontSize, .color = color, .shadow = shadow});
    counter->showValue();
    return counter;
}

void CCTimeCountDown::onEnter()
{
    Node::onEnter();
    if (finished_)
        return;
    scheduleUpdate();
    // The exchange lets a gap count once; the max ignores a clock that was set back.
    if (const auto left = std::exchange(leaveTime_, std::nullopt))
        catchUp(std::max<std::int64_t>(engine::nowSeconds() - *left, 0));
}

void CCTimeCountDown::onExit()
{
    unscheduleUpdate();
    leaveTime_ = engine::nowSeconds();
    Node::onExit();
}

void CCTimeCountDown::update(float seconds)
{
    // Tested before time is added, so the end value is on screen for a frame before finish runs.
    if (hasReachedEnd() || (format_ == kNumber && elapsedMilliseconds_ >= stepMilliseconds())) {
        finish();
        return;
    }
    elapsedMilliseconds_ += seconds * 1000;
    if (format_ == kNumber) {
        interpolate();
    } else if (elapsedMilliseconds_ >= stepMilliseconds()) {
        // Subtracting keeps the remainder: 1016 ms with a step of 1 carries 16 over, so the count
        // does not drift.
        elapsedMilliseconds_ -= stepMilliseconds();
        moveTowardsEnd(1);
    }
}

void CCTimeCountDown::catchUp(std::int64_t seconds)
{
    if (format_ == kNumber) {
        elapsedMilliseconds_ += static_cast<float>(seconds) * 1000;
        if (elapsedMilliseconds_ >= stepMilliseconds())
            finish();
        else
            interpolate();
        return;
    }
    moveTowardsEnd(seconds);
    if (hasReachedEnd())
        finish();
}

void CCTimeCountDown::moveTowardsEnd(std::int64_t amount)
{
    // Clamped in 64 bits before narrowing, so a long absence cannot overflow.
    value_ = static_cast<int>(countsDown_ ? std::max<std::int64_t>(value_ - amount, end_)
                                          : std::min<std::int64_t>(value_ + amount, end_));
    showValue();
}

void CCTimeCountDown::interpolate()
{
    const double share = std::min<double>(elapsedMilliseconds_ / stepMilliseconds(), 1);
    value_ = static_cast<int>(start_ + static_cast<std::int64_t>((static_cast<double>(end_) - start_) * share));
    showValue();
}

void CCTimeCountDown::showValue()
{
    label_->setText(formatted(value_, format_));
    setSize(label_->size());
    label_->setPosition(center());
}

void CCTimeCountDown::finish()
{
    // Set before the delegate runs, so a node that enters the stage again does not finish twice.
    finished_ = true;
    value_ = end_;
    showValue();
    unscheduleUpdate();
    if (delegate_) {
        engine::keepForFrame(this);
        delegate_->Invoke(this);
    }
}
