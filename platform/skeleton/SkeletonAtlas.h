#pragma once

// The pictures that a skeleton is dressed in: named regions of one or more textures.

#include "engine/Geometry.h"
#include "engine/Object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

struct AtlasRegion {
    Texture* texture = nullptr;
    Vec2 origin;          // The top-left corner in the texture.
    Size size;            // Upright and trimmed.
    Size fullSize;        // Before trimming.
    Vec2 offset;          // Of the trimmed part, from the lower-left corner of the full picture.
    bool rotated = false; // Stored a quarter turn counter-clockwise.
};

// Loads textures, so it is made and dropped on the main thread; `find` is safe on any.
class SkeletonAtlas {
public:
    // Null, with one log line, for a bad file or a missing picture.
    static std::shared_ptr<const SkeletonAtlas> load(std::string_view name);
    // The same for the text of the file `name`, whose pages lie beside it.
    static std::shared_ptr<const SkeletonAtlas> read(std::string_view text, std::string_view name);

    const AtlasRegion* find(std::string_view regionName) const;

private:
    bool parse(std::string_view text, std::string_view folder);

    std::vector<Ref<Texture>> pages_;
    std::map<std::string, AtlasRegion, std::less<>> regions_;
};

} // namespace engine
