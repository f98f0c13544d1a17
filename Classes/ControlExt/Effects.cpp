/*
 * Each create function makes an effect node and hangs its emitters under it; repeating actions and
 * the node's own timers then drive them without further calls. The positions are worked out from
 * the effect's size, so that size is set first where the code gives one. A missing particle file
 * costs only that emitter, except in the button effect, which gives up altogether.
 */
#include "ControlExt/Effects.h"

#include "ControlExt/ui/Place.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "particles/ParticleEmitter.h"

#include <fmt/format.h>

using engine::ParticleEmitter;
using engine::ParticleSpace;
using engine::Size;
using engine::Vec2;

namespace {

constexpr float kSparkLegSeconds = 0.5f;
constexpr float kExpFallDelay = 1;
constexpr Vec2 kExpGravity{2021.0525f, -1500};
constexpr int kFlowerKinds = 4;

// Null when the file is missing.
ParticleEmitter* addEmitter(engine::Node& parent, std::string_view file, Vec2 at,
                            ParticleSpace space = ParticleSpace::Free)
{
    auto* emitter = ui::add(parent, ParticleEmitter::create(file), {.at = at});
    if (emitter)
        emitter->setSpace(space);
    return emitter;
}

} // namespace

CCBtnEffect* CCBtnEffect::create(Size size, engine::Rect path)
{
    namespace act = engine::act;
    if (path == engine::Rect{})
        path = {{}, size};
    const Vec2 start{path.x, path.top()};

    auto* effect = engine::make<CCBtnEffect>(engine::kTransparent, size);
    auto* spark = addEmitter(*effect, "Particles/btneffect.plist", start, ParticleSpace::Relative);
    if (!spark)
        return nullptr;
    // Four legs of half a second make a round of two seconds whatever the shape, so on a border of
    // 200 by 50 the spark runs four times as fast along the long sides. The last leg ends at the
    // start, which lets the round repeat without a jump.
    std::vector<engine::Action*> legs;
    for (const Vec2 corner : {{path.right(), path.top()}, {path.right(), path.y}, path.origin(), start})
        legs.push_back(act::moveTo(kSparkLegSeconds, corner));
    spark->runAction(act::repeatForever(act::sequence(legs)));
    return effect;
}

CCChoseEffect* CCChoseEffect::create(Size box)
{
    auto* effect = engine::make<CCChoseEffect>();
    effect->setSize(box);
    // The side constants serve as fractions of the box, so an x of 0.5 on a box 100 wide gives 50.
    for (const Vec2 side : {ui::kLeft, ui::kTop, ui::kRight, ui::kBottom}) {
        auto* sparks = addEmitter(*effect, "Particles/choseeffect.plist", {side.x * box.width, side.y * box.height},
                                  ParticleSpace::Relative);
        if (sparks && (side == ui::kTop || side == ui::kBottom))
            sparks->setRotation(90);
    }
    return effect;
}

CCExpEffect* CCExpEffect::create(float landing)
{
    auto* effect = engine::make<CCExpEffect>();
    effect->setSize({150, 150});
    const Vec2 source = effect->center() + Vec2{0, 0.1875f * engine::winSize().height};
    addEmitter(*effect, "Particles/expeffect.plist", source);
    // The second emitter starts from the same source as the first. The landing place is turned
    // into a sideways pull from -1 to 1: 0 pulls fully left, 0.5 straight down, and 0.75 right
    // with half of the full strength.
    effect->timers().after("fall", kExpFallDelay, [effect, source, landing] {
        if (auto* falling = addEmitter(*effect, "Particles/expeffect2.plist", source))
            falling->setGravity({(2 * landing - 1) * kExpGravity.x, kExpGravity.y});
    });
    return effect;
}

CCFlowerEffect* CCFlowerEffect::create(float duration)
{
    auto* effect = engine::make<CCFlowerEffect>();
    for (int kind = 1; kind <= kFlowerKinds; ++kind) {
        if (auto* flowers = addEmitter(*effect, "Particles/flower.plist", {effect->width() / 2, effect->height()})) {
            // One particle file serves all the kinds; only the texture differs.
            flowers->setTexture(engine::textureCache().load(fmt::format("Particles/rose_{}.png", kind)));
            flowers->setDuration(duration);
            flowers->setRemovesWhenFinished(true);
        }
    }
    // The delegate is looked up when the timer fires, so it can be set after this function has
    // returned.
    effect->timers().every("report", duration, [effect](float) {
        if (effect->delegate_)
            effect->delegate_->Invoke(effect);
    });
    return effect;
}

CCRongLianEffect* CCRongLianEffect::create()
{
    auto* effect = engine::make<CCRongLianEffect>();
    if (auto* burst = addEmitter(*effect, "Particles/rltx.plist", {})) {
        burst->setPosition(burst->center());
        effect->setSize(burst->size());
    }
    return effect;
}
