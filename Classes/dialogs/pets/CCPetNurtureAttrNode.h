#pragma once

// The nurture tab's attributes: for each attribute that breeding can raise, a bar of what breeding has given so far
// over the most that it can give.

#include "engine/Node.h"
#include "gamebase/VXGameFightAttrSpan.h"

namespace engine {
class Label;
class ProgressBar;
} // namespace engine

class CCPetNurtureExpProgress : public engine::Node {
public:
    static CCPetNurtureExpProgress* create(int value, int maximum);
    void refresh(int value);

    int value() const { return value_; }
    engine::Label& label() const { return *label_; }
    engine::ProgressBar* bar() const { return bar_; }

private:
    void initSelf(int value, int maximum);
    void show(float seconds);

    int value_ = 0;
    int maximum_ = 0;
    engine::ProgressBar* bar_ = nullptr;
    engine::Label* label_ = nullptr;
};

class CCPetNurtureAttrNode : public engine::Node {
public:
    static constexpr int kBarTagBase = 100;

    // Null when the role has no such pet.
    static CCPetNurtureAttrNode* create(int petSeqId);
    void refresh();

    // The attributes that the pet's bars show, in order.
    static std::vector<int> shownAttributes(int petId);

private:
    bool initSelf(int petSeqId);

    int petSeqId_ = 0;
    VXGameFightAttrSpan drawn_;
};
