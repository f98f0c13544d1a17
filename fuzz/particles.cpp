// Whatever a particle file may hold, through the property list reader, the emitters' recipes, some seconds of
// emitting and a drawing of what was emitted.

#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/PropertyList.h"
#include "engine/Renderer.h"
#include "particles/ParticleEffect.h"
#include "particles/ParticleEmitter.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

// Pictures named by the file are looked for beside it in the sample pack.
constexpr std::string_view kName = "Particles/fuzz.plist";

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void play(engine::Node& effect, const std::vector<engine::ParticleEmitter*>& emitters)
{
    engine::Renderer renderer({960, 640});
    for (int frame = 0; frame < 20; ++frame) {
        for (engine::ParticleEmitter* emitter : emitters) {
            emitter->update(frame == 10 ? 5.0f : 1.0f / 30);
            require(emitter->particleCount() <= std::max(emitter->recipe().capacity, 0));
        }
    }
    for (engine::ParticleEmitter* emitter : emitters)
        emitter->draw(renderer, effect.toWorldTransform());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const auto scratch = std::filesystem::temp_directory_path() / "fuzz_particles";
    std::filesystem::create_directories(scratch);
    engine::files::setRoots(VX_FUZZ_PACK, scratch.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const auto file = engine::PropertyList::parse(xml, kName);
    if (!file)
        return 0;

    // A file holds one emitter, or a list of them under "emitters".
    std::vector<engine::EmitterRecipe> recipes;
    const auto& listed = (*file)["emitters"].items();
    for (const engine::PropertyList& dictionary : listed.empty() ? engine::PropertyList::List{*file} : listed)
        if (auto recipe = engine::EmitterRecipe::read(dictionary, kName))
            recipes.push_back(std::move(*recipe));
    if (!recipes.empty()) {
        const engine::Ref<engine::ParticleEffect> effect = engine::make<engine::ParticleEffect>(recipes);
        effect->setSpace(engine::ParticleSpace::Free);
        effect->setFlippedX(true);
        std::vector<engine::ParticleEmitter*> emitters;
        for (const auto& child : effect->children().front()->children())
            emitters.push_back(dynamic_cast<engine::ParticleEmitter*>(child.get()));
        require(emitters.size() == recipes.size());
        play(*effect, emitters);
    }
    engine::drainPool();
    return 0;
}
