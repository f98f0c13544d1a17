#pragma once

// One of the four skill buttons of the battle's skill bar: the skill's icon in its frame with the SP it costs, grey
// while it cannot be used, and an animated ring while it is the chosen one. A button without a learnt skill shows
// only the locked frame.

#include "engine/MenuItem.h"
#include "logic/battle/VXGameFightScene.h"

#include <optional>

class FightBtnSkill : public engine::MenuItem {
public:
    enum State { kClickable, kGrey, kSelected };
    static constexpr int kGreyTag = 2001;

    // The container, a node of the skill bar, holds the ring of the chosen button.
    static FightBtnSkill* create(engine::MenuCallback action, const VXGameFightObjSkill* skill, bool large,
                                 engine::Node* container);

    void setStatus(int state);
    int getStatus() const { return state_; }
    void runCanClickAction();
    void runUnClickAction();
    void runSelectedAction();

    // 0 for a locked button.
    int getSkillId() const { return skillId_; }
    const VXGameFightObjSkill* getSkill() const { return skill_ ? &*skill_ : nullptr; }
    bool isLarge() const { return large_; }
    // Whether the button has a skill that the player has unlocked.
    bool isUsable() const { return skill_ && skill_->skillLevel > 0; }

private:
    bool initItem(const VXGameFightObjSkill* skill, bool large, engine::Node* container);
    float baseScale() const { return large_ ? 1.f : 0.77f; }

    bool large_ = false;
    int state_ = kClickable;
    int skillId_ = 0;
    engine::WeakRef<engine::Node> container_;
    std::optional<VXGameFightObjSkill> skill_;
};
