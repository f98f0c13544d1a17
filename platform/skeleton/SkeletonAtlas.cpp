/*
 * Reads an atlas from text, line by line, into regions that point into textures. A blank line ends
 * a page; the next line names a picture, a line with a colon sets a property, and other lines
 * start a region. The result is checked as a whole before it is handed out.
 */
#include "skeleton/SkeletonAtlas.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <sstream>

namespace engine {
namespace {

// Keys not listed here are ignored.
void applyProperty(AtlasRegion& region, std::string_view key, const std::string& text)
{
    const PropertyList value(text);
    if (key == "rotate")
        region.rotated = text.find("true") != text.npos;
    else if (key == "xy")
        region.origin = value.asVec2();
    else if (key == "size")
        region.size = value.asSize();
    else if (key == "orig")
        region.fullSize = value.asSize();
    else if (key == "offset")
        region.offset = value.asVec2();
}

} // namespace

std::shared_ptr<const SkeletonAtlas> SkeletonAtlas::load(std::string_view name)
{
    const auto text = files::read(name);
    return text ? read(*text, name) : nullptr;
}

std::shared_ptr<const SkeletonAtlas> SkeletonAtlas::read(std::string_view text, std::string_view name)
{
    auto atlas = std::make_shared<SkeletonAtlas>();
    // For "ui/hero.atlas" the folder is "ui/". Without a slash, npos + 1 wraps to 0 and the folder
    // is empty.
    if (!atlas->parse(text, name.substr(0, name.rfind('/') + 1)))
        return nullptr;

    for (auto& [regionName, region] : atlas->regions_) {
        // Attachments divide by the full size, so a region that gives none takes its trimmed size.
        if (Rect{{}, region.fullSize}.isEmpty())
            region.fullSize = region.size;
    }
    const auto hasNoArea = [](const auto& entry) { return Rect{{}, entry.second.size}.isEmpty(); };
    if (atlas->regions_.empty() || std::ranges::any_of(atlas->regions_, hasNoArea)) {
        log("{} is not an atlas", name);
        return nullptr;
    }
    return atlas;
}

// False when a page's picture cannot be loaded.
bool SkeletonAtlas::parse(std::string_view text, std::string_view folder)
{
    Texture* page = nullptr;
    AtlasRegion* region = nullptr;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // Also drops the carriage return of Windows line ends. A line of blanks only becomes
        // empty, again by npos + 1 being 0.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        line.erase(0, line.find_first_not_of(" \t"));

        if (line.empty()) {
            page = nullptr;
            region = nullptr;
        } else if (const auto colon = line.find(':'); colon != line.npos) {
            // Properties ahead of the first region describe the page and are skipped.
            if (region)
                applyProperty(*region, line.substr(0, colon), line.substr(colon + 1));
        } else if (page) {
            // The pointer stays valid while more regions are added, since map elements do not
            // move. A repeated name starts the region afresh.
            region = &(regions_[line] = {.texture = page});
        } else {
            page = textureCache().load(std::string(folder) + line);
            if (!page)
                return false;
            // Regions hold plain pointers; this reference keeps the texture alive for them.
            pages_.emplace_back(page);
        }
    }
    return true;
}

const AtlasRegion* SkeletonAtlas::find(std::string_view regionName) const
{
    const auto found = regions_.find(regionName);
    return found == regions_.end() ? nullptr : &found->second;
}

} // namespace engine
