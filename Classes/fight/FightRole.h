#pragma once

// A player's role on the battle stage. Its figure faces right on the left side; it shows the mark of the skill the
// player has chosen, and plays the later blows of skill 330101 as dashes.

#include "fight/FightBaseNode.h"

class FightRole : public FightBaseNode {
public:
    static constexpr int kSelectionTag = 60001;

    static FightRole* create(const VXGameFightObjMember& member);

    bool initItem(const VXGameFightObjMember& member) override;
    void initStandAction() override;
    void runSkillAction(int kind, int skillId, FightReport report) override;
    void initDirection() override;
    void showSkillSelectedEffect() override;
    void destroySkillSelectedEffect() override;
    // The looping half of the selection mark.
    void SkillSelectedEnd();

private:
    void runDash(int behaviour, const VXGameSkillEffect& effects);
};
