#pragma once

// The player's SP bar in the battle's skill bar. Once the player's own fighter has died it stays empty.

#include "engine/Node.h"

namespace engine {
class Label;
class ProgressBar;
} // namespace engine

class FightProgressSp : public engine::Node {
public:
    static FightProgressSp* create(int sp, int maximum);

    // Animates to the value at 50 SP a second. While disabled only 0 is taken.
    void setProgress(int value);
    int getCurSp() const { return sp_; }
    void enableUse(bool enabled);
    bool isEnabled() const { return enabled_; }
    float getPercentage() const;

private:
    bool initItem(int sp, int maximum);

    engine::ProgressBar* timer_ = nullptr;
    engine::Label* label_ = nullptr;
    int sp_ = 0;
    int maximum_ = 0;
    bool enabled_ = true;
};
