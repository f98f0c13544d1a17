#include "fight/FightEffectLayer.h"

#include "gamebase/loading/VXGameParticleManager.h"

#include <algorithm>

FightEffectLayer* FightEffectLayer::create()
{
    return engine::make<FightEffectLayer>();
}

bool FightEffectLayer::addEffectParticle(engine::Vec2 at, const std::string& name, bool flip, float rotation)
{
    engine::ParticleEffect* emitter = nullptr;
    if (engine::ParticleBatch* batch = batchOf(name)) {
        emitter = batch->addEffect();
    } else {
        auto* made = engine::ParticleBatch::create(VXGameParticleManager::getInstance()->getParticle(name));
        if (!made)
            return false;
        made->setPosition({0, 0});
        addChild(made, {}, kBatchTag);
        batches_[name] = made;
        const auto emitters = made->effects();
        emitter = emitters.empty() ? made->addEffect() : emitters.front().get();
    }
    emitter->setSpace(engine::ParticleSpace::Attached);
    emitter->setFlippedX(flip);
    emitter->setPosition(at);
    emitter->setRotation(rotation);
    emitter->start();
    return true;
}

void FightEffectLayer::updata()
{
    for (auto batch = batches_.begin(); batch != batches_.end();) {
        auto emitters = batch->second->effects();
        while (emitters.size() > 1) {
            const auto finished =
                std::ranges::find_if(emitters, [](const auto& emitter) { return emitter->isFinished(); });
            if (finished == emitters.end())
                break;
            (*finished)->removeFromParent(true);
            emitters.erase(finished);
        }
        if (emitters.size() <= 1 && (emitters.empty() || emitters.front()->isFinished())) {
            batch->second->removeFromParent(true);
            batch = batches_.erase(batch);
        } else {
            ++batch;
        }
    }
}

void FightEffectLayer::clear()
{
    batches_.clear();
    for (const auto& child : children())
        child->stopAllActions();
    removeAllChildren(true);
}

engine::ParticleBatch* FightEffectLayer::batchOf(const std::string& name) const
{
    const auto found = batches_.find(name);
    return found == batches_.end() ? nullptr : found->second.get();
}
