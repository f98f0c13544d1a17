/*
 * Cuts pictures out of textures and keeps those that sprite sheets name. A SpriteFrame holds its
 * texture and maps points of the upright, trimmed picture to texture coordinates, even when it is
 * packed on its side. FrameCache keeps its sheets in the order they were last loaded and searches
 * from the newest back, so the later sheet wins where names clash. removeUnused may leave a sheet
 * with only some of its frames, and the next loadSheet fills it up again.
 */
#include "engine/SpriteFrame.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {
namespace {

// The picture lies beside the sheet, and shares its name unless the sheet gives one.
std::string picturePathOf(std::string_view plist, const PropertyList& sheet)
{
    // For ui/menu.plist the picture is ui/menu.png, or ui/a.png when the sheet names a.png.
    // Without a slash rfind gives npos, and npos + 1 is 0, so the folder part is empty.
    const std::string& named = sheet["metadata"]["textureFileName"].asText();
    if (named.empty())
        return std::string(plist.substr(0, plist.rfind('.'))) + ".png";
    return std::string(plist.substr(0, plist.rfind('/') + 1)) + named;
}

SpriteFrame::Packing packingOf(const PropertyList& entry)
{
    const Rect rect = entry["frame"].asRect();
    // Without a sourceSize the full frame is as large as its packed rectangle.
    return {rect, entry["rotated"].asBool(), entry["offset"].asVec2(),
            entry.has("sourceSize") ? entry["sourceSize"].asSize() : rect.size()};
}

} // namespace

SpriteFrame::SpriteFrame(Texture& texture, const Packing& packing, std::string name)
    : texture_(&texture), packing_(packing), name_(std::move(name))
{
}

SpriteFrame* SpriteFrame::create(std::string_view path, std::optional<Rect> rect)
{
    return create(textureCache().load(path), rect);
}

SpriteFrame* SpriteFrame::create(Texture* texture, std::optional<Rect> rect)
{
    if (!texture)
        return nullptr;
    const Rect shown = rect.value_or(texture->bounds());
    return make<SpriteFrame>(*texture, Packing{.rect = shown, .fullSize = shown.size()}, texture->path());
}

Rect SpriteFrame::trimmedArea() const
{
    // The packed part sits in the middle of the full frame, moved by the offset: 60 by 40 within
    // 100 by 80, with an offset of (5, -10), lies at (20 + 5, 20 - 10) = (25, 10).
    return {(size() - rect().size()).center() + packing_.offset, rect().size()};
}

Vec2 SpriteFrame::uvAt(float x, float y) const
{
    // x and y count from the top left of the upright picture, with y down. A rotated picture lies
    // turned clockwise in the texture while rect keeps its upright size: with a height of 40, its
    // top left corner is at (40, 0) from the origin and its bottom left at (0, 0).
    const Vec2 pixel = rect().origin() + (packing_.rotated ? Vec2{rect().height - y, x} : Vec2{x, y});
    const Size whole = texture_->size();
    return {pixel.x / whole.width, pixel.y / whole.height};
}

Quad SpriteFrame::quad(const Rect& part, const Rect& area, Color color) const
{
    const float bottomRow = part.y + part.height;
    Quad quad = makeQuad(area, color);
    // The corners run counterclockwise from the lower left, and must match the order that makeQuad
    // gives the positions.
    quad[0].uv = uvAt(part.x, bottomRow);
    quad[1].uv = uvAt(part.right(), bottomRow);
    quad[2].uv = uvAt(part.right(), part.y);
    quad[3].uv = uvAt(part.x, part.y);
    return quad;
}

std::optional<FrameCache::Sheet> FrameCache::readSheet(std::string_view plist, Texture* texture)
{
    const auto document = PropertyList::load(plist);
    if (!document)
        return std::nullopt;
    const PropertyList& frames = (*document)["frames"];
    if (!frames.isDictionary()) {
        log("not a sprite sheet: {}", plist);
        return std::nullopt;
    }
    if (!texture)
        texture = textureCache().load(picturePathOf(plist, *document));
    if (!texture)
        return std::nullopt;

    Sheet sheet{std::string(plist)};
    for (const auto& [name, entry] : frames.members())
        sheet.frames.emplace(name, make<SpriteFrame>(*texture, packingOf(entry), name));
    return sheet;
}

bool FrameCache::loadSheet(std::string_view plist, Texture* texture)
{
    const auto loaded = std::ranges::find(sheets_, plist, &Sheet::plist);
    if (loaded != sheets_.end() && loaded->complete) {
        // Moves the sheet to the end, where find looks first: loading A again turns A, B, C into
        // B, C, A.
        std::rotate(loaded, loaded + 1, sheets_.end());
        return true;
    }

    // Read before the old sheet is touched, so that a failure leaves its remaining frames in the
    // cache.
    auto sheet = readSheet(plist, texture);
    if (!sheet)
        return false;
    if (loaded != sheets_.end()) {
        // The frames that survived a purge are held by someone who counts on them surviving the next.
        for (const auto& [name, frame] : loaded->frames)
            sheet->frames[name] = frame;
        sheets_.erase(loaded);
    }
    sheets_.push_back(std::move(*sheet));
    return true;
}

void FrameCache::unloadSheet(std::string_view plist)
{
    // Whoever has just taken frames may still put them to use.
    for (SpriteFrame* frame : framesOfSheet(plist))
        keepForFrame(frame);
    std::erase_if(sheets_, [&](const Sheet& sheet) { return sheet.plist == plist; });
}

std::vector<SpriteFrame*> FrameCache::framesOfSheet(std::string_view plist) const
{
    std::vector<SpriteFrame*> frames;
    if (const auto sheet = std::ranges::find(sheets_, plist, &Sheet::plist); sheet != sheets_.end())
        for (const auto& [name, frame] : sheet->frames)
            frames.push_back(frame);
    return frames;
}

SpriteFrame* FrameCache::frame(std::string_view name) const
{
    SpriteFrame* found = find(name);
    if (!found)
        files::noteMissing(name);
    return found;
}

SpriteFrame* FrameCache::find(std::string_view name) const
{
    for (auto sheet = sheets_.rbegin(); sheet != sheets_.rend(); ++sheet)
        if (const auto found = sheet->frames.find(name); found != sheet->frames.end())
            return found->second;
    return nullptr;
}

std::vector<SpriteFrame*> FrameCache::numbered(const std::function<std::string(int)>& nameOf, int first, int last) const
{
    std::vector<SpriteFrame*> frames;
    // Stops at the first gap: with only 1, 2 and 4 in the cache, asking for 1 to 10 gives two
    // frames.
    for (int number = first; number <= last; ++number) {
        // Only a run without even its first frame is a missing resource.
        SpriteFrame* next = frames.empty() ? frame(nameOf(number)) : find(nameOf(number));
        if (!next)
            break;
        frames.push_back(next);
    }
    return frames;
}

void FrameCache::removeUnused()
{
    // A count of 1 means that only the cache holds the frame. Clearing complete makes the next
    // loadSheet read the file again instead of taking the sheet as loaded.
    for (Sheet& sheet : sheets_)
        if (std::erase_if(sheet.frames, [](const auto& entry) { return entry.second->referenceCount() == 1; }) > 0)
            sheet.complete = false;
    std::erase_if(sheets_, [](const Sheet& sheet) { return sheet.frames.empty(); });
}

FrameCache& frameCache()
{
    // Never destroyed: nodes held by other statics still unload their sheets from it.
    static auto* instance = new FrameCache;
    return *instance;
}

} // namespace engine
