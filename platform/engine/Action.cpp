#include "engine/Action.h"

#include <algorithm>

namespace engine {

void Action::start(Node& target, Action& root)
{
    target_ = &target;
    root_ = &root;
    onStart();
}

bool Action::isInterrupted() const
{
    return !root_->runner_ || root_->startTick_ == scheduler().currentTick();
}

void IntervalAction::onStart()
{
    elapsed_ = 0;
    begin();
}

bool IntervalAction::advance(float& seconds)
{
    // Frames that add up to the duration end the action, whatever their rounding.
    constexpr double kTolerance = 1e-5;

    elapsed_ += seconds;
    const bool ended = elapsed_ + kTolerance >= duration_;
    seconds = static_cast<float>(std::max(0.0, elapsed_ - duration_));
    update(ended ? 1 : static_cast<float>(elapsed_ / duration_));
    return ended;
}

} // namespace engine
