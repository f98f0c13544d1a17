/*
 * Builds skeleton data from JSON and does the arithmetic for placements and curves. The reader
 * goes through bones, slots, skins and animations in that order, because names become indices into
 * the lists filled before. Whatever is optional falls back to a default, while a broken reference
 * throws; the exception ends in one place, which logs it and returns null. After that the data is
 * shared as const.
 */
#include "skeleton/SkeletonData.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "skeleton/SkeletonAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

using Json = nlohmann::json;

// A missing member, or an object that is not one, yields a shared null value. Lookups can
// therefore be chained, and loops over the result run zero times.
const Json& member(const Json& object, const char* key)
{
    static const Json nothing;
    const auto found = object.find(key);
    return found == object.end() ? nothing : *found;
}

float number(const Json& object, const char* key, float fallback = 0)
{
    constexpr double kLargest = 1e7;
    const Json& value = member(object, key);
    // Clamped while still a double, as converting a value beyond float's range is undefined. 1e300
    // becomes 1e7.
    return value.is_number() ? static_cast<float>(std::clamp(value.get<double>(), -kLargest, kLargest)) : fallback;
}

std::string word(const Json& object, const char* key, const std::string& fallback = {})
{
    const Json& value = member(object, key);
    return value.is_string() ? value.get<std::string>() : fallback;
}

Color colorOf(const Json& object)
{
    // Hexadecimal with alpha last: "ff800040" gives the colour ff8000 and alpha 64. A missing
    // colour is opaque white.
    const auto rgba = std::strtoul(word(object, "color", "ffffffff").c_str(), nullptr, 16);
    return Color::fromRgb(rgba >> 8).withAlpha(rgba & 255);
}

SkeletonData::Curve curveOf(const Json& key)
{
    const Json& curve = member(key, "curve");
    // An array holds the two control points as x1, y1, x2, y2, and one with fewer than four
    // numbers throws. Anything else but "stepped" means a straight line.
    if (curve.is_array())
        return {.bezier = curve.get<std::array<float, 4>>()};
    return {.stepped = curve == "stepped"};
}

template <class Named>
int indexOf(const std::vector<Named>& list, const std::string& name)
{
    const auto found = std::ranges::find(list, name, &Named::name);
    // Throwing here means that every stored index is valid, so the pose code can index without
    // checks.
    if (found == list.end())
        throw std::runtime_error("nothing is named \"" + name + '"');
    return static_cast<int>(found - list.begin());
}

// Throws at the first thing that makes no sense.
class Reader {
public:
    Reader(SkeletonData& data, float scale) : data_(data), scale_(scale) {}

    void read(const Json& root)
    {
        // `at` throws when there are no bones; the other sections may be absent.
        for (const Json& bone : root.at("bones"))
            readBone(bone);
        for (const Json& slot : member(root, "slots"))
            readSlot(slot);
        const Json& skins = member(root, "skins");
        // Skins come in two forms: an array of objects with a name and attachments, or an object
        // keyed by skin name. For an array, items() gives the position as the key, so the name is
        // taken from inside.
        for (const auto& [name, skin] : skins.items()) {
            if (skins.is_array())
                readSkin(word(skin, "name"), member(skin, "attachments"));
            else
                readSkin(name, skin);
        }
        for (const auto& [name, clip] : member(root, "animations").items())
            readClip(data_.clips[name], clip);
    }

private:
    // The load scale applies to lengths; angles and scale factors stay as written.
    Vec2 offsetOf(const Json& object) const { return Vec2{number(object, "x"), number(object, "y")} * scale_; }

    SkeletonData::Placement placementOf(const Json& object) const
    {
        return {
            offsetOf(object), number(object, "rotation"), {number(object, "scaleX", 1), number(object, "scaleY", 1)}};
    }

    void readBone(const Json& bone)
    {
        const std::string parent = word(bone, "parent");
        // The parent is searched among the bones read so far, so one that comes later throws. This
        // is what keeps parents ahead of their children.
        data_.bones.push_back(
            {word(bone, "name"), parent.empty() ? -1 : indexOf(data_.bones, parent), placementOf(bone)});
    }

    void readSlot(const Json& slot)
    {
        data_.slots.push_back({word(slot, "name"), indexOf(data_.bones, word(slot, "bone")), word(slot, "attachment"),
                               colorOf(slot), member(slot, "additive") == true || word(slot, "blend") == "additive"});
    }

    void readSkin(const std::string& skinName, const Json& slots)
    {
        // Creates the skin even if it stays empty, so it can still be found by name.
        SkeletonData::Skin& skin = data_.skins[skinName];
        for (const auto& [slot, attachments] : slots.items()) {
            for (const auto& [name, attachment] : attachments.items()) {
                // Attachments of other types are left out, and their slots show nothing for that
                // name.
                if (word(attachment, "type", "region") == "region")
                    skin[{indexOf(data_.slots, slot), name}] = attachmentOf(name, attachment);
            }
        }
    }

    SkeletonData::Attachment attachmentOf(const std::string& name, const Json& attachment) const
    {
        // The region is named by "path", else by "name", else by the attachment's own key.
        const std::string regionName = word(attachment, "path", word(attachment, "name", name));
        const AtlasRegion* region = data_.atlas->find(regionName);
        if (!region)
            throw std::runtime_error("the atlas has no region \"" + regionName + '"');

        // The attachment's size is that of the untrimmed picture; only the trimmed part is drawn.
        const Size full = region->fullSize;
        const Size size =
            Size{number(attachment, "width", full.width), number(attachment, "height", full.height)} * scale_;
        const Vec2 stretch{size.width / full.width, size.height / full.height};
        // Centred on the full picture. With a full width of 100, a load scale of 0.5 and no width
        // given, the size is 50 and the stretch 0.5; a trimmed part 60 wide at offset 10 then
        // starts at 10 * 0.5 - 25 = -20 and is 30 wide.
        const Rect shape{region->offset.x * stretch.x - size.width / 2, region->offset.y * stretch.y - size.height / 2,
                         region->size.width * stretch.x, region->size.height * stretch.y};
        return {region, placementOf(attachment).transform(), shape, colorOf(attachment)};
    }

    void readClip(SkeletonData::Clip& clip, const Json& json) const
    {
        // Reads one named list of keys, with the value type taken from what valueOf returns. A
        // missing list gives an empty timeline, which leaves the setup value in force.
        const auto timeline = [&clip](const Json& track, const char* name, auto valueOf) {
            SkeletonData::Timeline<decltype(valueOf(track))> keys;
            for (const Json& key : member(track, name)) {
                // Times never go backwards, as the search by time needs sorted keys: 0, 0.5, 0.3
                // is stored as 0, 0.5, 0.5. A negative first time becomes 0.
                const float earliest = keys.empty() ? 0 : keys.back().time;
                keys.push_back({std::max(number(key, "time"), earliest), valueOf(key), curveOf(key)});
                // The clip lasts until the latest key of any of its tracks.
                clip.duration = std::max(clip.duration, keys.back().time);
            }
            return keys;
        };
        const auto angle = [](const Json& key) { return number(key, "angle"); };
        const auto offset = [this](const Json& key) { return offsetOf(key); };
        // A missing factor is 1, so that it leaves that axis unscaled.
        const auto factors = [](const Json& key) { return Vec2{number(key, "x", 1), number(key, "y", 1)}; };
        const auto attachment = [](const Json& key) { return word(key, "name"); };

        for (const auto& [bone, track] : member(json, "bones").items()) {
            clip.bones.push_back({indexOf(data_.bones, bone), timeline(track, "rotate", angle),
                                  timeline(track, "translate", offset), timeline(track, "scale", factors)});
        }
        for (const auto& [slot, track] : member(json, "slots").items()) {
            clip.slots.push_back({indexOf(data_.slots, slot), timeline(track, "attachment", attachment),
                                  timeline(track, "color", colorOf)});
        }
    }

    SkeletonData& data_;
    float scale_;
};

} // namespace

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view jsonName,
                                                       std::shared_ptr<const SkeletonAtlas> atlas, float scale)
{
    // Without an atlas the file is not even read.
    const auto text = atlas ? files::read(jsonName) : std::nullopt;
    return text ? read(*text, jsonName, std::move(atlas), scale) : nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::read(std::string_view json, std::string_view jsonName,
                                                       std::shared_ptr<const SkeletonAtlas> atlas, float scale)
{
    if (!atlas)
        return nullptr;
    auto data = std::make_shared<SkeletonData>();
    data->atlas = std::move(atlas);
    try {
        // Parse errors, wrong types and the reader's own exceptions all land in the catch below,
        // and the half-filled data is dropped.
        Reader(*data, scale).read(Json::parse(json));
    } catch (const std::exception& error) {
        log("{} is not a skeleton: {}", jsonName, error.what());
        return nullptr;
    }
    return data;
}

const SkeletonData::Clip* SkeletonData::findClip(std::string_view name) const
{
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : &found->second;
}

const SkeletonData::Skin* SkeletonData::findSkin(std::string_view name) const
{
    const auto found = skins.find(name);
    return found == skins.end() ? nullptr : &found->second;
}

Transform SkeletonData::Placement::transform() const
{
    const float cos = std::cos(toRadians(rotation));
    const float sin = std::sin(toRadians(rotation));
    // Scales first, then rotates, then moves. The first pair is where the x axis goes, the second
    // the y axis: at 90 degrees with a scale of 2 by 1, they are about (0, 2) and (-1, 0).
    return {cos * scale.x, sin * scale.x, -sin * scale.y, cos * scale.y, position.x, position.y};
}

float SkeletonData::Curve::at(float t) const
{
    // Zero progress holds the earlier key's value until the next key is reached.
    if (stepped)
        return 0;
    if (!bezier)
        return t;

    // One coordinate of a cubic Bezier curve that runs from 0 to 1, so the end points drop out of
    // the formula. For controls 0 and 1 at s = 0.5 it gives 0.375 + 0.125 = 0.5.
    const auto along = [](float first, float second, float s) {
        return 3 * (1 - s) * s * ((1 - s) * first + s * second) + s * s * s;
    };
    const auto [x1, y1, x2, y2] = *bezier;
    // Bisects for the point of the curve that lies above t.
    float s = 0.5f;
    // Twelve halvings bring s to within about 0.0001. This relies on x growing with s, as it does
    // when x1 and x2 lie between 0 and 1.
    for (float step = 0.25f; step > 1e-4f; step /= 2)
        s += along(x1, x2, s) < t ? step : -step;
    // May lie outside 0 to 1 when y1 or y2 does, which makes the value overshoot its key.
    return along(y1, y2, s);
}

} // namespace engine
