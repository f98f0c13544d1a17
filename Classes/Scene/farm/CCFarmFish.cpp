/*
 * Puts a fish into its pond and moves it between the pond's points. init builds the touch area and
 * the skeleton but starts no movement; that begins with a call of changeFishPosition, which then
 * calls itself at the end of each swim. The model is kept in the farm manager and shared between
 * the fish.
 */
#include "Scene/farm/CCFarmFish.h"

#include "engine/Actions.h"
#include "engine/Environment.h"
#include "gamebase/VXGameAudioManager.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/items/ArticleKinds.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonAtlas.h"
#include "skeleton/SkeletonData.h"

namespace act = engine::act;
using engine::Vec2;

namespace {

constexpr char kModel[] = "farm/fish/fish.json";
constexpr int kPickSound = 133;
constexpr int kUnderwaterOpacity = 153;
constexpr int kFishPerPond = 3;
constexpr int kPointsPerPond = 5;
constexpr float kDegreesPerSecond = 40;
constexpr float kPixelsPerSecond = 20;

// Land indexes count from 1: lands 1 to 3 use pond 0, lands 4 to 6 pond 1. Point 2 of pond 1 is
// therefore entry 1 * 5 + 2 = 7. A pond past the layout's end gives the origin.
Vec2 pondPoint(int landIndex, int point)
{
    const auto& conf = *VXGameFarmConfMgr::getInstance();
    const int pond = (landIndex - 1) / kFishPerPond;
    return pond < std::ssize(conf.layout().fishPoints) ? conf.getFishPosByIndex(pond * kPointsPerPond + point) : Vec2{};
}

// Counter-clockwise, from 0 to 360.
float degreesOf(Vec2 way)
{
    const float degrees = std::atan2(way.y, way.x) * 180 / engine::kPi;
    return degrees < 0 ? degrees + 360 : degrees;
}

const VXSpine_data& fishModel()
{
    auto& farm = *VXGameFarmMgr::getInstance();
    // Loads on first use. The atlas comes first because the skeleton data is built on it, and a
    // failed load is stored too, with null skeleton data.
    if (!farm.getFishSpineData()) {
        const auto atlas = engine::SkeletonAtlas::load("farm/fish/fish.atlas");
        farm.setFishSpineData({atlas, atlas ? engine::SkeletonData::load(kModel, atlas) : nullptr, kModel});
    }
    return *farm.getFishSpineData();
}

} // namespace

Vec2 CCFarmFish::startingPoint(int landIndex)
{
    // Spreads the fish of one pond over its points 0 to 2: land 5 starts at point 1.
    return pondPoint(landIndex, (landIndex - 1) % kFishPerPond);
}

bool CCFarmFish::init()
{
    if (!initCreature())
        return false;
    const auto side = readModelSize(kModel).width;
    if (!side)
        return false;

    // The body turns while the touch area does not, so the area is a square with the model's width
    // as its side.
    addTouchArea({*side, *side});
    // A body from an earlier init is kept; only its scale then follows the new stage.
    if (!body())
        addBody();
    setItemScale();
    return true;
}

void CCFarmFish::addBody()
{
    auto* fish = add(engine::Skeleton::create(fishModel().skeletonData), 1, kBodyTag);
    if (!fish)
        return;
    fish->play("animation", true);
    if (seed())
        fish->setSkin(seed()->getImage());
    fish->setOpacity(kUnderwaterOpacity);
}

void CCFarmFish::clickCareAndPick()
{
    VXGameAudioManager::getInstance()->playEffect(kPickSound);
    CCFarmItem::clickCareAndPick();
}

void CCFarmFish::changeFishPosition()
{
    const Vec2 target = pondPoint(landIndex(), engine::randomBelow(kPointsPerPond));
    const Vec2 way = target - position();
    const float degrees = degreesOf(way);

    float turnSeconds = 0;
    if (body()) {
        turnSeconds = std::abs(body()->rotation() - degrees) / kDegreesPerSecond;
        // Node rotation runs the other way round from degreesOf, hence the minus.
        body()->runAction(act::sequence({act::delay(1), act::rotateTo(turnSeconds, -degrees)}));
    }
    // The figure waits one second longer than its body's delay and turn together, so it sets off
    // only after the turn. A way of 100 pixels then takes 5 seconds.
    runAction(act::sequence({act::delay(turnSeconds + 2), act::moveTo(way.length() / kPixelsPerSecond, target),
                             act::call([this] { changeFishPosition(); })}));
}
