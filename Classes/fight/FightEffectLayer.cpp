#include "fight/FightEffectLayer.h"

#include "particles/ParticleEffect.h"

FightEffectLayer* FightEffectLayer::create()
{
    return engine::make<FightEffectLayer>();
}

bool FightEffectLayer::addEffectParticle(engine::Vec2, const std::string&, bool, float)
{
    return false;
}

void FightEffectLayer::updata() {}

engine::ParticleBatch* FightEffectLayer::batchOf(const std::string& name) const
{
    const auto found = batches_.find(name);
    return found == batches_.end() ? nullptr : found->second;
}
