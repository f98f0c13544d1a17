/*
 * Builds an effect whose single action makes its report before marking it over.
 */
#include "fight/FightBaseEffect.h"

#include "engine/Actions.h"

namespace act = engine::act;

FightBaseEffect* FightBaseEffect::create(FightReport report)
{
    auto* effect = engine::make<FightBaseEffect>();
    effect->setReport(std::move(report));
    effect->setInitialised();
    effect->runAction(act::call([effect] {
        effect->reportOnce();
        effect->setOver();
    }));
    return effect;
}

bool FightBaseEffect::updata()
{
    // An effect not yet initialised counts as running.
    return !(initialised_ && over_);
}
