#pragma once

#include "particles/ParticleEmitter.h"

namespace engine {

// Several emitters that play as one, from a ".p" file. It starts as soon as it is on stage, and its particles
// move with it unless it is told otherwise.
class ParticleEffect : public Node {
public:
    // Null for a bad or missing file.
    static ParticleEffect* create(std::string_view name);
    explicit ParticleEffect(const std::vector<EmitterRecipe>& recipes);
    // A fresh effect of the same emitters, so that one loaded effect can serve as a template.
    ParticleEffect* copy() const;

    // From the beginning.
    void start();
    // Emits no more; the living particles live on.
    void stop();
    bool isFinished() const;
    void setRemovesWhenFinished(bool removes);
    void setSpace(ParticleSpace space);
    void setFlippedX(bool flipped);

    void update(float seconds) override;

private:
    Ref<Node> mirror_;
    std::vector<Ref<ParticleEmitter>> emitters_;
};

// Copies of one effect, kept together so that they are drawn together.
class ParticleBatch : public Node {
public:
    // Starts out with one copy. Null for a null template.
    static ParticleBatch* create(const ParticleEffect* pattern);
    explicit ParticleBatch(const ParticleEffect& pattern);

    // The copies are the batch's children, and are removed as any child is.
    ParticleEffect* addEffect();
    std::vector<Ref<ParticleEffect>> effects() const;

private:
    Ref<ParticleEffect> pattern_;
};

} // namespace engine
