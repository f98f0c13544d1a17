#pragma once

// The progress bars of the feed tab (experience in the level) and of the up-star tab (experience in the star). While
// the player selects items they walk forward or back through the steps that the selection would cross, sweeping the
// bar over each, and end on what the pet would reach.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Label;
class ProgressBar;
class Action;
} // namespace engine

class CCPetProgressBase : public engine::Node {
public:
    static constexpr int kNoTop = -1;

    // Where a walk through the steps ends, and which way the bar swept over each step it crossed (true: to full).
    struct Walk {
        int step = 0;
        int experience = 0;
        int need = 0;
        std::vector<bool> sweeps;
    };
    // How many steps from a step on, going up (1) or down (-1), need what it needs; at least 1.
    using Run = std::function<std::int64_t(int step, int direction)>;
    // A need of 0 or less, where the table has no row, ends the walk there. Only the first crossing sweeps unless
    // `everyStep`; at `top` the walk stops and keeps the rest as experience, and a walk up from `top` only adds. A
    // run of steps that need the same is crossed in one stride, so that a walk takes as long as the table is long,
    // whatever the numbers; below `lowest` or above the largest int it goes no further.
    static Walk walkSteps(int step, int experience, int delta, const std::function<int(int)>& needOf, bool everyStep,
                          int lowest, int top, const Run& sameNeed = {});

    ~CCPetProgressBase() override;

    // The previewed step (level or star) and the experience in it.
    int step() const { return step_; }
    int experience() const { return experience_; }
    float percentage() const;
    engine::Label& label() const { return *label_; }

protected:
    static constexpr float kFull = 99.9f;
    static constexpr float kSecondsPerPoint = 0.005f;

    bool build(int petSeqId, float labelY, engine::Vec2 labelAnchor);
    // What a step needs; 0 or less where the table has nothing.
    virtual int needOf(int step) const = 0;
    virtual std::int64_t sameNeed(int /*step*/, int /*direction*/) const { return 1; }
    static float shareOf(int experience, int need);
    void showCount(int need);
    // Walks the preview by a delta; `everyStep` sweeps the bar over each crossed step, `top` is the last step.
    void walk(int delta, bool everyStep, int lowest, int top);
    engine::Action* sweepUp();
    engine::Action* sweepDown();

    int petSeqId_ = 0;
    int step_ = 0;
    int experience_ = 0;
    engine::ProgressBar* bar_ = nullptr;
    engine::Label* label_ = nullptr;
};

class CCPetExpProgress : public CCPetProgressBase {
public:
    static CCPetExpProgress* create(int petSeqId);
    void refresh();
    void addValue(int delta);

private:
    int needOf(int step) const override;
    std::int64_t sameNeed(int step, int direction) const override;
};

class CCPetUpStarExpProgress : public CCPetProgressBase {
public:
    static constexpr int kTopStar = 9;
    static CCPetUpStarExpProgress* create(int petSeqId);
    void refresh();
    void addValue(int delta);

private:
    int needOf(int step) const override;
    void showTop(float seconds);
};
