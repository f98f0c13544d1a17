// A label that counts down or up to an end value. Time that passes while it is off stage is caught up by the wall
// clock. It is placed by its lower-left corner, and takes the size of its text.
#pragma once

#include "engine/Node.h"
#include "gamebase/GameDelegate.h"

#include <cstdint>
#include <optional>

namespace engine {
class Label;
}

class CCTimeCountDown : public engine::Node {
public:
    // In the first two the value moves by 1 every `step` seconds; in the third the whole way takes `step` seconds.
    enum Format { kClock = 0, kUnits = 1, kNumber = 2 };

    CCTimeCountDown(int start, int end, int step, int format);
    // With `shadow` the label lies over a dark copy of itself, as a label's, for a light colour on a light picture.
    static CCTimeCountDown* create(int start, int end, int step, int format, float fontSize, engine::Color color,
                                   bool shadow = false);

    // Called once, with the node, at the end. It may remove the node.
    void setDelegate(DelegatePtr delegate) { delegate_ = std::move(delegate); }
    int value() const { return value_; }
    engine::Label& label() const { return *label_; }

    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

private:
    bool hasReachedEnd() const { return countsDown_ ? value_ <= end_ : value_ >= end_; }
    float stepMilliseconds() const { return static_cast<float>(step_) * 1000; }
    void catchUp(std::int64_t seconds);
    void moveTowardsEnd(std::int64_t amount);
    void interpolate();
    void showValue();
    void finish();

    DelegatePtr delegate_;
    engine::Label* label_ = nullptr;
    int start_;
    int value_;
    int end_;
    int format_;
    int step_;
    float elapsedMilliseconds_ = 0;
    bool countsDown_;
    bool finished_ = false;
    std::optional<std::int64_t> leaveTime_;
};
