#pragma once

#include "engine/Node.h"
#include "particles/EmitterRecipe.h"

#include <string_view>

namespace engine {

// What the particles that have left an emitter move with.
enum class ParticleSpace {
    Free,     // Nothing: they stay where they are in the world.
    Relative, // The emitter's parent.
    Attached, // The emitter itself.
};

// One source of particles. It starts emitting as soon as it is on stage.
class ParticleEmitter : public Node {
public:
    // From a property list; null for a bad or missing file.
    static ParticleEmitter* create(std::string_view name);
    explicit ParticleEmitter(EmitterRecipe recipe);
    ~ParticleEmitter() override;

    const EmitterRecipe& recipe() const { return recipe_; }
    // Null is ignored.
    void setTexture(Texture* texture);
    // Seconds of emitting; negative for ever.
    void setDuration(float seconds) { recipe_.duration = seconds; }
    void setGravity(Vec2 gravity) { recipe_.gravity = gravity; }
    void setPositionVariance(Vec2 variance) { recipe_.positionVariance = variance; }
    // Free at first.
    void setSpace(ParticleSpace space) { space_ = space; }
    void setRemovesWhenFinished(bool removes) { removesWhenFinished_ = removes; }

    // From the beginning, with no particle left.
    void start();
    // Emits no more; the living particles live on.
    void stop() { emitting_ = false; }
    bool isFinished() const { return !emitting_ && particleCount() == 0; }
    int particleCount() const;

    void update(float seconds) override;
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    struct Particle;

    void emit(float seconds);
    Particle newParticle(Vec2 birthplace) const;
    void move(Particle& particle, float seconds) const;
    Vec2 originInSpace() const;

    EmitterRecipe recipe_;
    std::vector<Particle> particles_;
    ParticleSpace space_ = ParticleSpace::Free;
    bool removesWhenFinished_ = false;
    bool emitting_ = true;
    float elapsed_ = 0;
    float owed_ = 0;
};

} // namespace engine
