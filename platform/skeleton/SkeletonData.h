#pragma once

// A skeleton as its file describes it. It never changes, so any number of nodes share one.

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SkeletonAtlas;
struct AtlasRegion;

struct SkeletonData {
    // Touches neither GL nor counted objects, so a worker thread may call it while the main thread keeps
    // a pointer to the atlas. Null, with one log line, for a bad file.
    static std::shared_ptr<const SkeletonData> load(std::string_view jsonName,
                                                    std::shared_ptr<const SkeletonAtlas> atlas, float scale = 1);
    // The same for the text of the file `jsonName`.
    static std::shared_ptr<const SkeletonData> read(std::string_view json, std::string_view jsonName,
                                                    std::shared_ptr<const SkeletonAtlas> atlas, float scale = 1);

    struct Placement {
        Vec2 position;
        float rotation = 0; // Counter-clockwise.
        Vec2 scale{1, 1};

        Transform transform() const;
    };

    struct Bone {
        std::string name;
        int parent = -1; // Always an earlier bone.
        Placement setup;
    };

    struct Slot {
        std::string name;
        int bone = 0;
        std::string attachment;
        Color color;
        bool additive = false;
    };

    struct Attachment {
        const AtlasRegion* region = nullptr;
        Transform toBone;
        Rect shape;
        Color color;
    };
    // By slot index and attachment name.
    using Skin = std::map<std::pair<int, std::string>, Attachment>;

    // How a value travels from its key to the next.
    struct Curve {
        bool stepped = false;
        std::optional<std::array<float, 4>> bezier;

        float at(float t) const;
    };

    template <class Value>
    struct Key {
        float time = 0;
        Value value{};
        Curve curve;
    };
    template <class Value>
    using Timeline = std::vector<Key<Value>>;

    struct BoneTrack {
        int bone = 0;
        Timeline<float> rotate;
        Timeline<Vec2> translate;
        Timeline<Vec2> scale;
    };

    struct SlotTrack {
        int slot = 0;
        Timeline<std::string> attachment;
        Timeline<Color> color;
    };

    struct Clip {
        float duration = 0;
        std::vector<BoneTrack> bones;
        std::vector<SlotTrack> slots;
    };

    const Clip* findClip(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;

    std::shared_ptr<const SkeletonAtlas> atlas;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::map<std::string, Skin, std::less<>> skins;
    std::map<std::string, Clip, std::less<>> clips;
};

} // namespace engine
