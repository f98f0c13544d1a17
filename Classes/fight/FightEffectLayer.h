#pragma once

// One of the battle stage's effect layers. Beside the effects themselves it keeps particle emitters pooled by name:
// every emitter of one particle effect is drawn from one batch, and a batch goes when its last emitter has finished.

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "particles/ParticleEffect.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class FightEffectLayer : public engine::Layer {
public:
    static constexpr int kBatchTag = 987654;

    static FightEffectLayer* create();

    // Starts an emitter of that particle at the point. False when there is no such particle.
    bool addEffectParticle(engine::Vec2 at, const std::string& name, bool flip, float rotation);
    // Drops the finished emitters and the batches that have none left.
    void updata();
    // Forgets every batch and removes every child.
    void clear();

    // Null when none is pooled under that name.
    engine::ParticleBatch* batchOf(const std::string& name) const;
    int batchCount() const { return static_cast<int>(batches_.size()); }

    void addChild(engine::Node* child, std::optional<int> z = {}, std::optional<int> tag = {}) override;
    // How many children have been added so far, so that a walk of the children can tell whether its copy is whole.
    std::uint64_t additions() const { return additions_; }

private:
    std::map<std::string, engine::Ref<engine::ParticleBatch>> batches_;
    std::uint64_t additions_ = 0;
};
