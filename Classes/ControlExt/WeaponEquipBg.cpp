/*
 * Lays a ground picture and puts rings on it that share one centre and turn for ever, each driven
 * by its own repeating action.
 */
#include "ControlExt/WeaponEquipBg.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"

namespace act = engine::act;

namespace {

constexpr float kRingsHeight = 104;

struct Ring {
    const char* picture;
    float secondsPerTurn;
    float degrees;
};

// A negative angle turns the ring the other way.
constexpr Ring kRings[] = {
    {"weapon/ebg1.png", 6, 360},
    {"weapon/ebg2.png", 3, 360},
    {"weapon/ebg3.png", 3, -360},
};

} // namespace

WeaponEquipBg* WeaponEquipBg::create()
{
    auto* node = engine::make<WeaponEquipBg>();
    node->initSelf();
    return node;
}

void WeaponEquipBg::initSelf()
{
    auto* ground = ui::sprite(this, "weapon/ebg0.png", {.anchor = ui::kBottomLeft});
    // The rings are centred by the node's width, so this comes before them.
    setSize(ground->size());
    for (const auto& ring : kRings) {
        ui::sprite(this, ring.picture, {.at = {width() / 2, kRingsHeight}})
            ->runAction(act::repeatForever(act::rotateBy(ring.secondsPerTurn, ring.degrees)));
    }
}
