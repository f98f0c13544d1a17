#pragma once

// Keeps one loaded particle effect per name, so that showing an effect reads no file.

#include "engine/Object.h"
#include "gamebase/Singleton.h"

#include <map>
#include <string>

namespace engine {
class ParticleEffect;
}

class VXGameParticleManager : public Singleton<VXGameParticleManager> {
public:
    // A template: show a `copy()` of it. Null when "NewParticles/NAME.p" cannot be loaded.
    const engine::ParticleEffect* getParticle(const std::string& name);
    void addParticle(const std::string& name) { getParticle(name); }
    // Loads the effects that "NewParticles/preload.txt" lists.
    void preLoadResource();

private:
    std::map<std::string, engine::Ref<engine::ParticleEffect>> effects_;
};
