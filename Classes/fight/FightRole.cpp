#include "fight/FightRole.h"

FightRole* FightRole::create(const VXGameFightObjMember& member)
{
    auto* role = engine::make<FightRole>();
    return role->initItem(member) ? role : nullptr;
}

bool FightRole::initItem(const VXGameFightObjMember& member)
{
    return FightBaseNode::initItem(member);
}

void FightRole::initStandAction() {}
void FightRole::runSkillAction(int kind, int skillId, FightReport report)
{
    FightBaseNode::runSkillAction(kind, skillId, std::move(report));
}
void FightRole::initDirection() {}
void FightRole::showSkillSelectedEffect() {}
void FightRole::destroySkillSelectedEffect() {}
void FightRole::SkillSelectedEnd() {}
void FightRole::runDash(int, const VXGameSkillEffect&) {}
