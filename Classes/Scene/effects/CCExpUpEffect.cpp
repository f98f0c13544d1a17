/*
 * Runs in stages, each started by the one before. create adds the particles and sets a timer,
 * onMoveExpPro puts a pulsing light at the old value, and moveExpLight sends it along the bar and
 * ends the effect. A delegate has to be set before the pulse is over, since it is told just once.
 */
#include "Scene/effects/CCExpUpEffect.h"

#include "ControlExt/Effects.h"
#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"

namespace act = engine::act;
using engine::Action;

namespace {

// Eleven steps of 0.1 seconds, so the light throbs and grows for 1.1 seconds before it moves.
constexpr float kPulseScales[] = {0.8f, 0.7f, 1.0f, 0.9f, 1.2f, 1.1f, 1.4f, 1.3f, 1.5f, 1.4f, 1.6f};
constexpr float kSecondsPerPercent = 0.01f;

} // namespace

CCExpUpEffect::CCExpUpEffect(float startPercent, float endPercent, int levelUps)
    : startPercent_(startPercent), endPercent_(endPercent), levelUps_(levelUps)
{
}

CCExpUpEffect* CCExpUpEffect::create(float startPercent, float endPercent, int levelUps)
{
    auto* effect = engine::make<CCExpUpEffect>(startPercent, endPercent, levelUps);
    const float landing = startPercent / 100;
    ui::add(effect, CCExpEffect::create(landing), {.at = effect->center()});

    // The particles take longer to reach the ends of the bar.
    const float flightSeconds = landing <= 0.5f ? 1.9f - 0.3f * landing : 1.6f + 0.3f * landing;
    effect->timers().after("light", flightSeconds, [effect] { effect->onMoveExpPro(); });
    return effect;
}

engine::Vec2 CCExpUpEffect::pointAt(float percent) const
{
    // Leaves a margin of 2.5% at each end: on a width of 1000, 0 percent lies at 25 and 100
    // percent at 975.
    return {width() * (0.025f + 0.95f * percent / 100), 2};
}

void CCExpUpEffect::onMoveExpPro()
{
    std::vector<Action*> pulse;
    for (const float scale : kPulseScales)
        pulse.push_back(act::scaleTo(0.1f, scale));
    pulse.push_back(act::call([this](Node& light) { moveExpLight(light); }));
    ui::sprite(this, "main/exp_light.png", {.tag = kLightTag, .at = pointAt(startPercent_)})
        ->runAction(act::sequence(pulse));
}

void CCExpUpEffect::moveExpLight(Node& light)
{
    // The delegate's receiver might remove this effect. The reference keeps the members readable
    // until the function ends.
    const engine::Ref<Node> alive = this;
    if (delegate_)
        delegate_->report(levelUps_);

    const auto run = [this](float from, float to) {
        return act::moveTo(std::abs(to - from) * kSecondsPerPercent, pointAt(to));
    };
    const auto lap = [&](float from) {
        // The light is hidden while it is put back to the start, so the jump is not seen.
        return act::sequence({run(from, 100), act::fadeOut(0), act::place(pointAt(0)), act::fadeIn(0)});
    };
    // From 30 to 20 percent with two level-ups, the light takes 0.7 seconds to the end, 1 second
    // for a whole lap and 0.2 seconds to 20. Without a level-up there are no laps, and it goes
    // straight from the old value.
    Action* laps = levelUps_ > 0 ? act::sequence({lap(startPercent_), act::repeat(lap(0), levelUps_ - 1)}) : nullptr;
    light.runAction(act::sequence(
        {laps, run(laps ? 0 : startPercent_, endPercent_), act::fadeOut(0), act::call([this] { removeEffect(); })}));
}
