/*
 * Chains its steps through action callbacks: the banner shrinks to its own size in half a second,
 * scaleCallBack then adds the caption and starts the shake, and the end of the caption's sequence
 * removes everything.
 */
#include "Scene/effects/CCFeiLevelEffect.h"

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Sheets.h"
#include "engine/Actions.h"
#include "gamebase/SceneTags.h"

namespace act = engine::act;

namespace {

// They add up to nothing.
constexpr int kShakeSteps[] = {-10, 19, -18, 17, -16, 15, -14, 13, -12, 11, -10, 9, -8, 7, -6, 5, -4, 3, -2, 1};

engine::Action* shake()
{
    // The offsets reached are -10, 9, -9, 8 and so on to 0, a swing that dies away within half a
    // second.
    std::vector<engine::Action*> moves;
    for (const int step : kShakeSteps)
        moves.push_back(act::moveBy(0.025f, {0, step}));
    return act::sequence(moves);
}

} // namespace

CCFeiLevelEffect* CCFeiLevelEffect::create(engine::Size size)
{
    auto* effect = engine::make<CCFeiLevelEffect>(ui::dim(128));
    effect->setSize(size);
    ui::sheetSprite(effect, "feibg.png", {.at = ui::centered({0, 100}), .scale = 2.5f})
        ->runAction(act::sequence(
            {act::scaleTo(0.5f, 1), act::call([effect](Node& banner) { effect->scaleCallBack(banner); })}));
    return effect;
}

void CCFeiLevelEffect::scaleCallBack(Node& banner)
{
    Node* caption = ui::sheetSprite(banner, "feitip.png", {.at = {banner.width() / 2, -10}});
    // Without this the caption would already show during the delay before its fade-in.
    caption->setOpacity(0);
    caption->runAction(
        act::sequence({act::delay(0.5f), act::fadeIn(0.5f), act::delay(3), act::call([this] { effectFinish(); })}));
    if (Node* scene = mainSceneLayer())
        scene->runAction(shake());
}
