// Whatever a skeleton's two files may hold, through the readers of the atlas and of the skeleton, and through each of
// its animations played, posed and drawn. The input is the atlas, a zero byte, and the skeleton.

#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonAtlas.h"
#include "skeleton/SkeletonData.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

// Pages are looked for beside the atlas in the sample pack.
constexpr std::string_view kAtlasName = "spine/fuzz.atlas";

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void play(const std::shared_ptr<const engine::SkeletonData>& data)
{
    engine::Renderer renderer({960, 640});
    const engine::Ref<engine::Skeleton> skeleton = engine::Skeleton::create(data);
    require(skeleton);
    for (const auto& [skin, attachments] : data->skins)
        require(skeleton->setSkin(skin));
    for (const auto& [name, clip] : data->clips) {
        for (const bool loop : {false, true}) {
            require(skeleton->play(name, loop));
            for (const float seconds : {0.0f, 0.1f, 0.7f, 3.0f, 1e6f}) {
                skeleton->update(seconds);
                skeleton->draw(renderer, {});
                for (const auto& bone : data->bones)
                    require(skeleton->bonePosition(bone.name).has_value());
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const auto scratch = std::filesystem::temp_directory_path() / "fuzz_skeletons";
    std::filesystem::create_directories(scratch);
    engine::files::setRoots(VX_FUZZ_PACK, scratch.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    if (split == std::string_view::npos)
        return 0;

    if (auto atlas = engine::SkeletonAtlas::read(input.substr(0, split), kAtlasName)) {
        if (const auto skeleton = engine::SkeletonData::read(input.substr(split + 1), "spine/fuzz.json", atlas))
            play(skeleton);
    }
    engine::drainPool();
    return 0;
}
