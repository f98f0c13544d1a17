#pragma once

// One loaded skeleton model. It holds textures, so it is destroyed on the main thread.

#include <memory>
#include <string>

namespace engine {
class SkeletonAtlas;
struct SkeletonData;
} // namespace engine

struct VXSpine_data {
    std::shared_ptr<const engine::SkeletonAtlas> atlas;
    // Null when the file could not be read.
    std::shared_ptr<const engine::SkeletonData> skeletonData;
    std::string fileName;
};
