/*
 * Runs an animal by two loops. One is a chain of two-second actions, each ending in the choice of
 * the next animation. The other is a repeating timer that draws a facing and, when it changes,
 * asks the farm layer for a model; the layer hands that back through createAnimalWithData, which
 * swaps the skeleton and starts the chain anew. Both loops share the facing: its half picks the
 * model, its parity the mirroring and its angle the step.
 */
#include "Scene/farm/CCFarmAnimal.h"

#include "Scene/farm/CCFarm.h"
#include "engine/Actions.h"
#include "engine/Environment.h"
#include "gamebase/Rows.h"
#include "gamebase/Saturated.h"
#include "gamebase/VXGameAudioManager.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/items/ArticleKinds.h"
#include "skeleton/Skeleton.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Vec2;

namespace {

constexpr int kTouchAreaTag = 8;
constexpr int kFacings = 4;
constexpr float kTurnInterval = 5;

// A model's animations are named by number.
constexpr int kAnimations = 3;
constexpr int kWalking = 0;
constexpr float kStepLength = 55;
constexpr float kStepSeconds = 2;

constexpr int kFirstAnimalSeed = 25010001;
constexpr std::array kCries = {130, 132, 131, 130}; // by seed

// Facing 0 points to 45 degrees, a step of about (38.9, 38.9); facing 1 to 135 degrees, about
// (-38.9, 38.9).
Vec2 stepFor(int facing)
{
    const float angle = static_cast<float>(facing) * engine::kPi / 2 + engine::kPi / 4;
    return Vec2{std::cos(angle), std::sin(angle)} * kStepLength;
}

bool isWalkable(Vec2 point)
{
    return std::ranges::any_of(VXGameFarmConfMgr::getInstance()->layout().walkAreas,
                               [&](const auto& area) { return area.contains(point); });
}

} // namespace

bool CCFarmAnimal::init()
{
    if (!initCreature()) {
        // The next animal on this land needs a model whichever facing it draws.
        facing_ = kNoFacing;
        return false;
    }

    timers().every("changeSpineDirection", kTurnInterval, [this](float) { changeSpineDirection(); });
    addTouchArea(bodySize_, kTouchAreaTag);
    setItemScale(xSign_);
    // The first init only clears the flag. A later one asks for a model if the body is missing, as
    // it is after noArticle took it away.
    if (!std::exchange(firstInit_, false) && !body())
        createAnimalSpine();
    return true;
}

void CCFarmAnimal::changeSpineDirection()
{
    if (body())
        createAnimalSpine();
}

void CCFarmAnimal::createAnimalSpine()
{
    const int facing = engine::randomBelow(kFacings);
    // The new facing is stored even when the method stops here. A repeated draw keeps the model as
    // it is, while kNoFacing equals no draw and so lets the next one through.
    if (std::exchange(facing_, facing) == facing || !seed())
        return;

    // Facings 0 and 1 share model 0, facings 2 and 3 share model 1; the sign of the x scale tells
    // the two of a pair apart.
    const auto path = fmt::format("farm/{0}/{0}_{1}", seed()->getImage(), facing / 2);
    const auto [width, height] = readModelSize(path + ".json");
    auto* farm = getFarmLayer();
    if (!width || !height || !farm)
        return;

    bodySize_ = {*width, *height};
    if (auto* area = menu().childByTag(kTouchAreaTag))
        area->setSize(bodySize_);
    farm->createAnimalSpine(*this, path);
}

void CCFarmAnimal::createAnimalWithData(const VXSpine_data& model)
{
    // It may have been harvested while its model was loading.
    if (!seed())
        return;

    // Ends the old chain, which would otherwise go on beside the one started below. This can also
    // cut short the bounce of a tap, so the scale is put back to 1.
    stopAllActions();
    setScale(1);
    xSign_ = facing_ % 2 == 0 ? -1 : 1;
    removeChildByTag(kBodyTag);
    addChild(engine::Skeleton::create(model.skeletonData), 1, kBodyTag);
    changeSpineAni();
    setItemScale(xSign_);
}

void CCFarmAnimal::changeSpineAni()
{
    auto* skeleton = childByTag<engine::Skeleton>(kBodyTag);
    if (!skeleton)
        return;

    const Vec2 step = stepFor(facing_);
    int animation = engine::randomBelow(kAnimations);
    // A walk is taken only if its end point lies in a walk area. The other two animations stand
    // still and are accepted anywhere, so the loop comes to an end even in a corner.
    while (animation == kWalking && !isWalkable(position() + step))
        animation = engine::randomBelow(kAnimations);

    skeleton->play(std::to_string(animation), true);
    runAction(act::sequence({animation == kWalking ? act::moveBy(kStepSeconds, step) : act::delay(kStepSeconds),
                             act::call([this] { changeSpineAni(); })}));
}

void CCFarmAnimal::clickItem()
{
    // The id's distance from the first animal seed is the row: 25010003 gives row 2, sound 131.
    // Without a seed or a row the tap is silent but still goes on to the base class.
    if (const auto* cry =
            seed() ? rowAt(kCries, saturatedDifference(seed()->getArticlesID(), kFirstAnimalSeed)) : nullptr)
        VXGameAudioManager::getInstance()->playEffect(*cry);
    CCFarmItem::clickItem();
}

void CCFarmAnimal::setOpacity(int opacity)
{
    CCFarmItem::setOpacity(opacity);
    if (body())
        body()->setOpacity(opacity);
}
