/*
 * Starts particle emitters at points on the layer and pools them in one batch per particle name.
 * addEffectParticle makes a batch when a name is first used, and updata takes out the finished
 * emitters, then the batch itself once its last one is done. A pooled batch is held both by the
 * map and as a child of the layer, so both places are changed together.
 */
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
        // A new batch may already hold emitters. The first of them then serves this call, and one
        // is added only when there is none.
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
        // The first finished emitter goes while more than one is left: one walk, as those before it are still running.
        auto emitters = batch->second->effects();
        std::size_t left = emitters.size();
        for (const auto& emitter : emitters) {
            if (left <= 1)
                break;
            if (emitter->isFinished()) {
                emitter->removeFromParent(true);
                --left;
            }
        }
        // The list is a copy and still names the emitters just removed, so they are dropped before
        // the rest are counted.
        std::erase_if(emitters, [&batch](const auto& emitter) { return emitter->parent() != batch->second.get(); });
        // The last emitter is not removed on its own: it stays until it has finished and then goes
        // with its batch.
        if (emitters.size() <= 1 && (emitters.empty() || emitters.front()->isFinished())) {
            batch->second->removeFromParent(true);
            batch = batches_.erase(batch);
        } else {
            ++batch;
        }
    }
}

void FightEffectLayer::addChild(engine::Node* child, std::optional<int> z, std::optional<int> tag)
{
    // Counts up only; removing a child does not lower it.
    ++additions_;
    engine::Layer::addChild(child, z, tag);
}

void FightEffectLayer::clear()
{
    // The pool is emptied along with the children, or batchOf would go on handing out batches that
    // are no longer on the layer.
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
