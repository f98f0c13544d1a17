// The actions that are made of others.

#include "engine/Actions.h"

#include <algorithm>
#include <limits>

namespace engine::act {
namespace {

using Parts = std::vector<Ref<Action>>;

// Drops null parts, so a caller may pass an optional action without testing it. The references
// keep the rest alive as long as the group.
Parts hold(const std::vector<Action*>& parts)
{
    Parts held;
    std::ranges::copy_if(parts, std::back_inserter(held), [](Action* part) { return part != nullptr; });
    return held;
}

// Plays its parts one after another, handing the time that one leaves over to the next.
class Sequence : public Action {
public:
    explicit Sequence(Parts parts) : parts_(std::move(parts)) {}

    float duration() const override
    {
        float total = 0;
        for (const auto& part : parts_)
            total += part->duration();
        return total;
    }

    Action* reverse() override
    {
        std::vector<Action*> reversed;
        // Inserting at the front turns the order round: the opposite of A, B is the opposite of B,
        // then that of A.
        for (const auto& part : parts_)
            reversed.insert(reversed.begin(), part->reverse());
        return sequence(reversed);
    }

    bool advance(float& seconds) override
    {
        // One frame can finish several parts. With parts of 0.1 and 0.5 seconds, a frame of 0.3
        // ends the first and gives the remaining 0.2 to the second.
        while (current_ < parts_.size()) {
            // A part is started only when its turn comes, so that it takes the node as the parts
            // before it left it.
            if (!std::exchange(currentStarted_, true))
                startPart(*parts_[current_]);
            // A callback inside the part may have run the outermost action anew, which has reset
            // `current_`. Moving on then would skip the first part.
            if (!parts_[current_]->advance(seconds) || isInterrupted())
                return false;
            ++current_;
            currentStarted_ = false;
        }
        return true;
    }

private:
    void onStart() override
    {
        current_ = 0;
        currentStarted_ = false;
    }

    Parts parts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Plays its parts side by side and ends with the last of them.
class Spawn : public Action {
public:
    explicit Spawn(Parts parts) : parts_(std::move(parts)) {}

    float duration() const override
    {
        float longest = 0;
        for (const auto& part : parts_)
            longest = std::max(longest, part->duration());
        return longest;
    }

    // The shorter parts ended early, so their opposites start late.
    Action* reverse() override
    {
        std::vector<Action*> reversed;
        // For parts of 1 and 3 seconds, the opposite of the first waits 2 seconds before it plays.
        for (const auto& part : parts_)
            reversed.push_back(sequence({delay(duration() - part->duration()), part->reverse()}));
        return spawn(reversed);
    }

    bool advance(float& seconds) override
    {
        const float given = seconds;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (ended_[i])
                continue;
            // Each part gets the full time of the frame, so it works on a copy.
            float left = given;
            const bool ended = parts_[i]->advance(left);
            // Tested before `ended_` is written, because a new run has already cleared the flags.
            if (isInterrupted())
                return false;
            ended_[i] = ended;
            // The part that needed the most time decides what is left: from 0.5 seconds, parts
            // that leave 0.1 and 0.3 give 0.1.
            seconds = std::min(seconds, left);
        }
        // With no parts the count is 0, so an empty group ends at once and uses no time.
        return std::count(ended_.begin(), ended_.end(), false) == 0;
    }

private:
    void onStart() override
    {
        ended_.assign(parts_.size(), false);
        for (const auto& part : parts_)
            startPart(*part);
    }

    Parts parts_;
    std::vector<bool> ended_;
};

// Starts the same action again for each round and carries the time left over into the next one.
class Repeat : public Action {
public:
    // Without `times`, for ever.
    Repeat(Action* action, std::optional<int> times) : action_(action), times_(times) {}

    float duration() const override
    {
        return times_ ? action_->duration() * *times_ : std::numeric_limits<float>::infinity();
    }

    Action* reverse() override { return make<Repeat>(action_->reverse(), times_); }

    bool advance(float& seconds) override
    {
        // With 0 times the loop is never entered, and the action ends without having been started.
        while (!times_ || rounds_ < *times_) {
            if (!std::exchange(roundStarted_, true))
                startPart(*action_);
            const float given = seconds;
            if (!action_->advance(seconds) || isInterrupted())
                return false;
            ++rounds_;
            roundStarted_ = false;
            // A round that takes next to no time would take none the next time either: an endless repeat of it runs
            // once a frame, and a counted one ends after it, however many rounds it was given.
            constexpr float kShortestRound = 0.001f;
            // The duration is tested as well, because a round of one second may need just its last
            // 0.0005 seconds from this frame. Returning false makes an endless repeat wait for the
            // next frame, which starts a new round; without that, the loop would never leave this
            // frame.
            if (given - seconds < kShortestRound && action_->duration() < kShortestRound)
                return times_.has_value();
        }
        return true;
    }

private:
    void onStart() override
    {
        rounds_ = 0;
        roundStarted_ = false;
    }

    Ref<Action> action_;
    std::optional<int> times_;
    // Counted in 64 bits, since an endless repeat increases it too.
    std::int64_t rounds_ = 0;
    bool roundStarted_ = false;
};

// Plays an action along a curve that rises from 0 to 1.
class Ease : public IntervalAction {
public:
    using Curve = std::function<float(float)>;

    // The duration is read once, here, and `action` must not be null.
    Ease(Action* action, Curve curve) : IntervalAction(action->duration()), action_(action), curve_(std::move(curve)) {}

    Action* reverse() override
    {
        // Mirrors the curve so that the opposite retraces the same timing. Where the curve gives
        // 0.03 at half time, the mirrored one gives 0.97, which leaves the undone movement at
        // 0.03.
        return make<Ease>(action_->reverse(), [curve = curve_](float t) { return 1 - curve(1 - t); });
    }

private:
    void begin() override
    {
        played_ = 0;
        ended_ = false;
        startPart(*action_);
    }

    void update(float progress) override
    {
        // The last step is generous, so that rounding cannot leave the action short of its end.
        const float reached = progress < 1 ? curve_(progress) * duration() : duration() + 1;
        // The inner action wants the time since the last step, not a position. At a duration of 2,
        // going from 0.1 to 0.25 on the curve is a step of 0.3 seconds. `played_` is replaced
        // before the step, since a callback may run the action anew and reset it.
        float step = reached - std::exchange(played_, reached);
        // Once ended, the inner action is not advanced again, so a callback at its end does not
        // fire twice. After an interruption the flag stays false for the new run.
        ended_ = ended_ || (action_->advance(step) && !isInterrupted());
    }

    Ref<Action> action_;
    Curve curve_;
    float played_ = 0;
    bool ended_ = false;
};

} // namespace

Action* sequence(const std::vector<Action*>& parts)
{
    return make<Sequence>(hold(parts));
}

Action* spawn(const std::vector<Action*>& parts)
{
    return make<Spawn>(hold(parts));
}

Action* repeat(Action* action, int times)
{
    // A negative count becomes 0. A null action gives null, which a surrounding group leaves out.
    return action ? make<Repeat>(action, std::max(times, 0)) : nullptr;
}

Action* repeatForever(Action* action)
{
    return action ? make<Repeat>(action, std::nullopt) : nullptr;
}

Action* easeExponentialIn(Action* action)
{
    // Runs from (1 - 1) / 1023 = 0 to (1024 - 1) / 1023 = 1. Half way it has reached only 31 /
    // 1023, about 0.03.
    return action ? make<Ease>(action, [](float t) { return (std::exp2(10 * t) - 1) / 1023; }) : nullptr;
}

} // namespace engine::act
