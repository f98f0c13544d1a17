#pragma once

// A rectangle of a texture, and the cache of the named ones that sprite sheets define.

#include "engine/Object.h"
#include "engine/Renderer.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// Rectangles of a picture are in its pixels and count from its top-left corner. A frame never changes.
class SpriteFrame : public Object {
public:
    // How a sheet stores a frame.
    struct Packing {
        // Of what is left after trimming; its size is that of the upright picture.
        Rect rect;
        // Stored turned a quarter clockwise.
        bool rotated = false;
        // From the centre of the full picture to the centre of what is left, y up.
        Vec2 offset;
        Size fullSize;
    };

    SpriteFrame(Texture& texture, const Packing& packing, std::string name);

    // The whole picture unless a rectangle is given. Null when there is no such picture.
    static SpriteFrame* create(std::string_view path, std::optional<Rect> rect = {});
    static SpriteFrame* create(Texture* texture, std::optional<Rect> rect = {});

    // Its name in the sheet, or else the path of its picture.
    const std::string& name() const { return name_; }
    Texture* texture() const { return texture_; }
    const Rect& rect() const { return packing_.rect; }
    // The size before trimming.
    Size size() const { return packing_.fullSize; }
    // Where `rect` lies within that size, y up.
    Rect trimmedArea() const;

    // A quad over `area` that shows `part`, which counts from the top-left corner of `rect`.
    Quad quad(const Rect& part, const Rect& area, Color color) const;

private:
    Vec2 uvAt(float x, float y) const;

    Ref<Texture> texture_;
    Packing packing_;
    std::string name_;
};

// Frame names are global. Where sheets share a name the one loaded last has it, until that sheet is unloaded.
// A frame outlives its sheet for as long as it is in use.
class FrameCache {
public:
    // Onto `texture` when one is given, else onto the picture that the sheet names. False when that fails.
    bool loadSheet(std::string_view plist, Texture* texture = nullptr);
    void unloadSheet(std::string_view plist);
    // Empty unless the sheet is loaded.
    std::vector<SpriteFrame*> framesOfSheet(std::string_view plist) const;

    // Null for an unknown name, which is recorded as missing.
    SpriteFrame* frame(std::string_view name) const;
    // The same where absence is normal: it records nothing.
    SpriteFrame* find(std::string_view name) const;
    // The frames nameOf(first), nameOf(first + 1) and so on, up to the first that is unknown or through `last`.
    std::vector<SpriteFrame*> numbered(const std::function<std::string(int)>& nameOf, int first = 1,
                                       int last = 999) const;

    void removeUnused();
    void clear() { sheets_.clear(); }

private:
    struct Sheet {
        std::string plist;
        std::map<std::string, Ref<SpriteFrame>, std::less<>> frames;
        bool complete = true;
    };

    static std::optional<Sheet> readSheet(std::string_view plist, Texture* texture);

    std::vector<Sheet> sheets_;
};

FrameCache& frameCache();

} // namespace engine
