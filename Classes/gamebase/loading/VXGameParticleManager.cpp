/*
 * Reads each particle effect from its file on first request and then answers from a map that
 * preloading fills through the same path.
 */
#include "gamebase/loading/VXGameParticleManager.h"

#include "engine/Files.h"
#include "particles/ParticleEffect.h"

#include <sstream>

namespace {

constexpr std::size_t kMaxLineLength = 255;

} // namespace

const engine::ParticleEffect* VXGameParticleManager::getParticle(const std::string& name)
{
    if (const auto cached = effects_.find(name); cached != effects_.end())
        return cached->second;

    auto* effect = engine::ParticleEffect::create("NewParticles/" + name + ".p");
    // A failed load is not remembered, so a later request tries the file again.
    if (effect)
        effects_.emplace(name, effect);
    return effect;
}

// The list ends before an empty line, and with an overlong one.
void VXGameParticleManager::preLoadResource()
{
    // When the list cannot be read, an empty text takes its place and nothing is preloaded.
    std::istringstream list(engine::files::read("NewParticles/preload.txt").value_or(""));
    for (std::string line; std::getline(list, line) && !line.empty();) {
        addParticle(line.substr(0, kMaxLineLength));
        if (line.size() > kMaxLineLength)
            break;
    }
}
