/*
 * Loads a list of emitters from one file and plays them as a single node, and keeps batches of
 * such effects. The calls on an effect are passed on to its emitters, which sit under an inner
 * node, so that mirroring leaves the effect's own scale alone. Copies are built from the emitters'
 * recipes, and a batch makes its effects from a pattern that it keeps to itself.
 */
#include "particles/ParticleEffect.h"

#include "engine/Log.h"
#include "engine/PropertyList.h"

#include <algorithm>

namespace engine {

ParticleEffect* ParticleEffect::create(std::string_view name)
{
    const auto file = PropertyList::load(name);
    if (!file)
        return nullptr;

    std::vector<EmitterRecipe> recipes;
    for (const PropertyList& dictionary : (*file)["emitters"].items()) {
        // One emitter that cannot be read refuses the whole effect, so an effect never plays with
        // a part missing.
        auto recipe = EmitterRecipe::read(dictionary, name);
        if (!recipe)
            return nullptr;
        recipes.push_back(std::move(*recipe));
    }
    if (recipes.empty()) {
        log("{} has no emitters", name);
        return nullptr;
    }
    return make<ParticleEffect>(recipes);
}

// Both the effect and the inner node must pass opacity on, or a fade of the effect would stop
// halfway to the emitters. Emitters start out `Free`, so the space is set once they are all in
// place.
ParticleEffect::ParticleEffect(const std::vector<EmitterRecipe>& recipes) : mirror_(Node::create())
{
    setPassesOpacity(true);
    mirror_->setPassesOpacity(true);
    addChild(mirror_);
    for (const EmitterRecipe& recipe : recipes)
        emitters_.emplace_back(mirror_->add(make<ParticleEmitter>(recipe)));
    setSpace(ParticleSpace::Attached);
}

// Carries over what lives in the recipes, including a texture or duration set later. The space,
// the flip and the removal when finished are not copied, and the new emitters begin from their
// start.
ParticleEffect* ParticleEffect::copy() const
{
    std::vector<EmitterRecipe> recipes;
    for (const auto& emitter : emitters_)
        recipes.push_back(emitter->recipe());
    return make<ParticleEffect>(recipes);
}

void ParticleEffect::start()
{
    for (const auto& emitter : emitters_)
        emitter->start();
}

void ParticleEffect::stop()
{
    for (const auto& emitter : emitters_)
        emitter->stop();
}

bool ParticleEffect::isFinished() const
{
    return std::ranges::all_of(emitters_, [](const auto& emitter) { return emitter->isFinished(); });
}

// Checking for the end is all that `update` does, so the effect is scheduled just while removal is
// wanted.
void ParticleEffect::setRemovesWhenFinished(bool removes)
{
    if (removes)
        scheduleUpdate();
    else
        unscheduleUpdate();
}

void ParticleEffect::update(float)
{
    if (isFinished())
        removeFromParent();
}

void ParticleEffect::setSpace(ParticleSpace space)
{
    for (const auto& emitter : emitters_)
        emitter->setSpace(space);
}

void ParticleEffect::setFlippedX(bool flipped)
{
    mirror_->setScaleX(flipped ? -1 : 1);
}

ParticleBatch* ParticleBatch::create(const ParticleEffect* pattern)
{
    return pattern ? make<ParticleBatch>(*pattern) : nullptr;
}

// The pattern is a copy of its own and is not added as a child, so later changes to the caller's
// effect or to the batch's children do not reach new copies.
ParticleBatch::ParticleBatch(const ParticleEffect& pattern) : pattern_(pattern.copy())
{
    addEffect();
}

ParticleEffect* ParticleBatch::addEffect()
{
    return add(pattern_->copy());
}

std::vector<Ref<ParticleEffect>> ParticleBatch::effects() const
{
    std::vector<Ref<ParticleEffect>> effects;
    // Children of other kinds are skipped. The references keep the effects alive even if the
    // caller removes them from the batch while going through the list.
    for (const auto& child : sortedChildren()) {
        if (auto* effect = dynamic_cast<ParticleEffect*>(child.get()))
            effects.emplace_back(effect);
    }
    return effects;
}

} // namespace engine
