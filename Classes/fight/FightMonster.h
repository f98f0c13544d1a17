#pragma once

// A pet, a monster or a boss on the battle stage. Its figure faces left unless it stands on the left side.

#include "fight/FightBaseNode.h"

class FightMonster : public FightBaseNode {
public:
    static constexpr int kGlowMember = 9020;

    static FightMonster* create(const VXGameFightObjMember& member);

    bool initItem(const VXGameFightObjMember& member) override;
    void initStandAction() override;
    void runSkillAction(int kind, int skillId, FightReport report) override;
    void initDirection() override;
};
