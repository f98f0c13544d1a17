#include "fight/FightBtnSkill.h"

FightBtnSkill* FightBtnSkill::create(engine::MenuCallback action, const VXGameFightObjSkill* skill, bool large,
                                     engine::Node* container)
{
    auto* button = engine::make<FightBtnSkill>();
    button->setCallback(std::move(action));
    return button->initItem(skill, large, container) ? button : nullptr;
}

bool FightBtnSkill::initItem(const VXGameFightObjSkill* skill, bool large, engine::Node* container)
{
    large_ = large;
    container_ = container;
    if (skill)
        skill_ = *skill;
    return true;
}

void FightBtnSkill::setStatus(int state)
{
    state_ = state;
}

void FightBtnSkill::runCanClickAction() {}
void FightBtnSkill::runUnClickAction() {}
void FightBtnSkill::runSelectedAction() {}
