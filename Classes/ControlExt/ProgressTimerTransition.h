// The loading bar, with an animated head that rides on its end. The node is as large as the window.
#pragma once

#include "engine/Node.h"

namespace engine {
class ProgressBar;
}

class ProgressTimerTransition : public engine::Node {
public:
    static constexpr int kHeadTag = 20000;

    static ProgressTimerTransition* create();

    // Percentages run from 0 to 100.
    float getPrecent() const;
    void setPercent(float percentage);
    void runProgressAction(float duration, float percentage);

private:
    void initItem();
    float headX(float percentage) const;
    // The percentage beyond which the head is squashed, and its vertical scale there.
    float squashStart() const;
    float squash(float percentage) const;

    engine::ProgressBar* bar_ = nullptr;
    Node* head_ = nullptr;
};
