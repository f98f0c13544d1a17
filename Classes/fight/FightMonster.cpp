#include "fight/FightMonster.h"

FightMonster* FightMonster::create(const VXGameFightObjMember& member)
{
    auto* monster = engine::make<FightMonster>();
    return monster->initItem(member) ? monster : nullptr;
}

bool FightMonster::initItem(const VXGameFightObjMember& member)
{
    return FightBaseNode::initItem(member);
}

void FightMonster::initStandAction() {}
void FightMonster::runSkillAction(int kind, int skillId, FightReport report)
{
    FightBaseNode::runSkillAction(kind, skillId, std::move(report));
}
void FightMonster::initDirection() {}
