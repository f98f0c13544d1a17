/*
 * Builds the parts that go with a figure's body: shadow, captain's mark, fallen label and mount. A
 * mount is looked up by ride and direction with mountOf, and its look is then added as a skeleton,
 * as particles or as both, behind the shadow.
 */
#include "Scene/map/PlayerLooks.h"

#include "ControlExt/ui/Basics.h"
#include "Scene/map/Facing.h"
#include "gamebase/Text.h"
#include "gamebase/loading/VXGameParticleManager.h"
#include "logic/rides/VXRideSpineMgr.h"
#include "particles/ParticleEffect.h"
#include "skeleton/Skeleton.h"

#include <fmt/format.h>

using engine::Node;

namespace looks {
namespace {

constexpr TextId kFallen{710};
constexpr int kMountZ = -5;

void placeUnder(Node& body, Node* part, int tag, const RideLook& look)
{
    ui::add(body, part, {.tag = tag, .at = look.position, .z = kMountZ})->setScale(look.scaleX, look.scaleY);
}

} // namespace

Node* addShadow(Node& body)
{
    return ui::sprite(body, "main/shadow.png", {.at = {kMiddleX, 10}, .z = -1});
}

Node* addCaptainMark(Node& body, const Node& name)
{
    auto* mark = ui::sprite(body, "comm/dz.png");
    // Reckoned from the middles of both, with a gap of 2, so the name must have its text and place
    // already.
    mark->setPosition({name.x() - name.width() / 2 - mark->width() / 2 - 2, name.y()});
    return mark;
}

Node* addFallenLabel(Node& body, int tag)
{
    return ui::label(body, fmt::format("({})", text(kFallen)), {.size = 26, .color = {255, 0, 0}, .tag = tag});
}

const VXRideDirectionData* mountOf(int rideId, int direction)
{
    // Directions repeat after kCount, so kCount + 2 finds the same data as 2.
    return VXRideSpineMgr::getInstance()->getRideDirectionData(rideId, direction % facing::kCount);
}

void addMountSkeleton(Node& body, const RideLook& look, int tag)
{
    const auto* model = VXRideSpineMgr::getInstance()->getRideSpineData(look.skeletonName);
    // Either the model or the skeleton may be null, and then the body stays as it is.
    if (auto* skeleton = model ? engine::Skeleton::create(model->skeletonData) : nullptr) {
        skeleton->play(look.animationName, true);
        placeUnder(body, skeleton, tag, look);
    }
}

void addMountParticles(Node& body, const RideLook& look, int tag)
{
    if (const auto* particles = VXGameParticleManager::getInstance()->getParticle(look.particleName))
        placeUnder(body, particles->copy(), tag, look);
}

} // namespace looks
