/*
 * Creates a status mark, a node that stores its effect id and hands it on as its effect entry.
 */
#include "fight/FightBaseHud.h"

FightBaseHud* FightBaseHud::create(int effectId, int /*unused*/)
{
    auto* hud = engine::make<FightBaseHud>();
    return hud->initItem(effectId) ? hud : nullptr;
}

bool FightBaseHud::initItem(int effectId)
{
    effectId_ = effectId;
    setEntry({.effectId = effectId}, 0);
    return true;
}
