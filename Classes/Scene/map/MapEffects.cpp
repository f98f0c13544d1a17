/*
 * Keeps a description of each ambient effect of a map and gives it a node only while one of its
 * landmarks is in the window. The constructor describes all records once; showVisible then
 * compares each effect's visibility with the last call and adds or removes its node on a change.
 * Skeleton data is loaded at first need and shared between effects. The stored factories for
 * leaves and butterflies hold a pointer to this object, so it must stay at its address while they
 * are in use.
 */
#include "Scene/map/MapEffects.h"

#include "ControlExt/ui/Place.h"
#include "Scene/map/AmbientEffects.h"
#include "Scene/map/MapPaths.h"
#include "engine/Environment.h"
#include "engine/Log.h"
#include "particles/ParticleEmitter.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonAtlas.h"
#include "skeleton/SkeletonData.h"

#include <algorithm>

using engine::Node;
using engine::Vec2;

namespace {

// These are the type numbers in the effect files. Numbers without a name here, such as 4, 9 and
// 10, give an effect that does not show.
enum Type { kCloud = 1, kWaterfall, kLava, kMagma = 5, kShakingLight, kLeaves, kButterflies, kIceLight = 11 };

constexpr char kFolder[] = "map/mapEffects/";

// The least number of points with which describe and the factories can index a record without
// further checks. Leaves, for instance, read their scale from the second point and their variant
// from the third.
std::size_t pointsNeeded(int type)
{
    if (type == kIceLight)
        return 1;
    return type == kCloud || type == kLava || type == kLeaves ? 3 : 2;
}

// Files count y downwards.
Vec2 upwards(Vec2 offset)
{
    return {offset.x, -offset.y};
}

const char* leavesAnimation(int variant)
{
    constexpr const char* kVariants[] = {"baihua1", "baihua2", "hongye1", "hongye2", "lvye1", "lvye2"};
    // Variants count from 1, so 3 gives "hongye1". Anything outside 1 to 6, such as 0 or 7, gives
    // the first.
    return variant >= 1 && variant <= std::ssize(kVariants) ? kVariants[variant - 1] : kVariants[0];
}

Node* createParticles(const EffectsInfo& record)
{
    const std::string name = record.type == kMagma ? "splashMagma.plist" : "shakeLight.plist";
    auto* emitter = engine::ParticleEmitter::create(kFolder + name);
    if (emitter)
        emitter->setSpace(engine::ParticleSpace::Relative);
    // The second point's x is the scale itself here, while skeletons take it as a percentage. The
    // position is used as it is in the record, without the flip that clouds, waterfalls and lava
    // get.
    return ui::add(nullptr, emitter, {.at = record.points[0], .scale = record.points[1].x});
}

engine::Skeleton* createSkeleton(std::shared_ptr<const engine::SkeletonData> data, const EffectsInfo& record,
                                 const char* animation)
{
    auto* skeleton = engine::Skeleton::create(std::move(data));
    if (skeleton)
        skeleton->play(animation, true);
    // The scale is in percent: 150 shows the skeleton at 1.5 times its size.
    return ui::add(nullptr, skeleton, {.at = record.points[0], .scale = record.points[1].x / 100});
}

} // namespace

MapEffects::MapEffects(Node& tileLayer, const std::vector<EffectsInfo>& records)
    : mapHeight_(tileLayer.height()), upper_(tileLayer.add(Node::create(), tileLayer.childCount() + 1)),
      lower_(tileLayer.add(Node::create()))
{
    // Describing a record flips y with the height taken above, so the tile layer must have its
    // full height by now.
    for (const EffectsInfo& record : records)
        effects_.push_back(describe(record));
}

void MapEffects::showVisible(const std::function<bool(Vec2)>& isInWindow)
{
    for (int index = 0; index < std::ssize(effects_); ++index) {
        Effect& effect = effects_[index];
        // An effect without landmarks is never visible, so the empty factory of an unusable record
        // is not called.
        const bool visible = std::ranges::any_of(effect.landmarks, std::cref(isInWindow));
        // One that could not be made is not tried again in every frame.
        if (std::exchange(effect.shown, visible) == visible)
            continue;
        if (visible)
            effect.node = (effect.aboveFigures ? upper_ : lower_)->add(effect.create(), std::nullopt, index);
        else if (effect.node)
            effect.node->removeFromParent();
    }
}

MapEffects::Effect MapEffects::describe(const EffectsInfo& record)
{
    const auto& points = record.points;
    // This has to come before points[0] is read, as a record may have no points at all.
    if (points.size() < pointsNeeded(record.type))
        return {};

    const Vec2 start = topDown(points[0]);
    // The third point is an offset from the first. On a map 1000 high, points[0] = (100, 200) and
    // points[2] = (300, 60) give the start (100, 800) and the drift (300, -60), so a cloud has
    // landmarks at (100, 800), (200, 780) and (400, 740).
    const Vec2 drift = points.size() > 2 ? upwards(points[2]) : Vec2{};
    switch (record.type) {
    case kCloud:
        return {true, {start, start + drift / 3, start + drift}, [=] { return CCCloud::create(start, drift); }};
    case kWaterfall:
        return describeWaterfall(record);
    case kLava:
        return {true, {start, start + drift}, [=] { return CCWaterFall2::create(start, drift); }};
    case kIceLight:
        return {true, {start}, [=] { return CCIceLight::create(start, {}); }};
    case kMagma:
    case kShakingLight:
        // The record is captured by value, because the factory may run long after the caller's
        // list is gone.
        return {false, {points[0]}, [record] { return createParticles(record); }};
    case kLeaves:
        return {false, {points[0]}, [this, record] { return createLeaves(record); }};
    case kButterflies:
        return {false, {points[0]}, [this, record] { return createButterflies(record); }};
    default:
        return {};
    }
}

MapEffects::Effect MapEffects::describeWaterfall(const EffectsInfo& record) const
{
    const Vec2 origin = topDown(record.points[0]);
    std::vector<Vec2> offsets;
    std::vector<Vec2> corners;
    Vec2 low;
    Vec2 high;
    // Points after the first are offsets from it, and those beyond kMaxPoints are ignored. The box
    // grows from the origin, so it contains it: file offsets (-40, 100) and (60, 100) span (-40,
    // -100) to (60, 0), which is 100 by 100 with its center at (10, -50).
    for (std::size_t index = 1; index < record.points.size() && index <= CCWaterFall::kMaxPoints; ++index) {
        const Vec2 offset = offsets.emplace_back(upwards(record.points[index]));
        corners.push_back(origin + offset);
        low = {std::min(low.x, offset.x), std::min(low.y, offset.y)};
        high = {std::max(high.x, offset.x), std::max(high.y, offset.y)};
    }

    const engine::Rect box{low, {high.x - low.x, high.y - low.y}};
    return {true, corners, [=] { return CCWaterFall::create(origin, offsets, box.size(), box.center()); }};
}

Node* MapEffects::createLeaves(const EffectsInfo& record)
{
    return createSkeleton(skeletonData("leaves", "leavesPy"), record, leavesAnimation(wholePart(record.points[2].x)));
}

Node* MapEffects::createButterflies(const EffectsInfo& record)
{
    auto* skeleton = createSkeleton(skeletonData("butterfly", "butterfly"), record, "animation");
    // The speed varies from 0.8 to 1.19, so that butterflies do not all beat in step.
    if (skeleton)
        skeleton->setTimeScale(0.8f + engine::randomBelow(40) / 100.0f);
    return skeleton;
}

std::shared_ptr<const engine::SkeletonData> MapEffects::skeletonData(const std::string& atlas, const std::string& json)
{
    // The entry is made before loading, so a failure stays behind as null and is neither retried
    // nor logged again. Only the atlas name is the key, so an atlas must always be used with the
    // same json.
    const auto [entry, isNew] = skeletons_.try_emplace(atlas);
    if (!isNew)
        return entry->second;

    if (const auto pages = engine::SkeletonAtlas::load(kFolder + atlas + ".atlas"))
        entry->second = engine::SkeletonData::load(kFolder + json + ".json", pages);
    else
        engine::log("Error reading atlas_{} file.", atlas);
    return entry->second;
}
