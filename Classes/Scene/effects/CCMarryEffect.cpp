/*
 * Alternates waves of flowers with pauses until the given time is used up. create builds the
 * picture and starts the first wave; flowerEndCallBack then takes a cycle off the remaining time
 * and either ends the effect or sets the timer that starts another wave. Time is counted in calls
 * of that method, not by a clock.
 */
#include "Scene/effects/CCMarryEffect.h"

#include "ControlExt/Effects.h"
#include "ControlExt/ui/Basics.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"

namespace {

constexpr int kFrameTag = 1000;
constexpr char kNextWave[] = "next wave";

std::string headOf(CCMarryEffect::Partner partner)
{
    return formatText("role/role_%d/head.png", GameComm::getHeadBySexAndPhyle(partner.sex, partner.phyle));
}

} // namespace

CCMarryEffect* CCMarryEffect::create(Partner first, Partner second, Timing timing, std::string_view text)
{
    // Only the first partner is looked at, so two partners who are both not of sex 1 change places
    // as well.
    if (first.sex != 1)
        std::swap(first, second);
    return create(headOf(first), headOf(second), timing, text);
}

CCMarryEffect* CCMarryEffect::create(std::string_view leftHead, std::string_view rightHead, Timing timing,
                                     std::string_view text)
{
    if (leftHead.empty() || rightHead.empty())
        return nullptr;

    auto* effect = engine::make<CCMarryEffect>(timing);
    ui::sprite(effect, "marry/bg.png", {.stretch = effect->size(), .at = ui::kCentered});
    auto* frame = ui::sprite(effect, "marry/bg_tx.png",
                             {.tag = kFrameTag, .at = {effect->width() / 2, effect->height() * 0.75f}, .scale = 1.3f});
    const auto [width, height] = frame->size();
    ui::sprite(frame, leftHead, {.at = {11, height}, .anchor = ui::kTopLeft});
    ui::sprite(frame, rightHead, {.at = {width - 11, height}, .anchor = ui::kTopRight});
    ui::richText(frame, text, {.size = 12, .box = {width, 10}, .at = {width / 2, 30}, .anchor = ui::kTop});
    effect->onShowFlowerDown();
    return effect;
}

void CCMarryEffect::onShowFlowerDown()
{
    add(CCFlowerEffect::create(static_cast<float>(timing_.flowerDuration)))
        ->setDelegate(MakeDelegate(this, &CCMarryEffect::flowerEndCallBack));
}

// Every wave goes on calling this for as long as it exists.
void CCMarryEffect::flowerEndCallBack()
{
    // The heads go with the end of the first wave; the background stays for the later ones.
    removeTxBg();
    // Widened before the addition, since two large int values could overflow.
    const std::int64_t cycle = std::int64_t{timing_.pause} + timing_.flowerDuration;
    remaining_ -= cycle;
    // With 60 seconds left, flowers for 20 and a pause of 10, the first call leaves 30 and the
    // second 0, which ends the effect. A cycle of zero or less would never use up the time, so it
    // ends at once. A call during the pause costs a cycle too, but sets no second timer.
    if (remaining_ < 1 || cycle <= 0)
        removeFromParent();
    else if (!timers().has(kNextWave))
        timers().after(kNextWave, static_cast<float>(timing_.pause), [this] { onShowFlowerDown(); });
}

void CCMarryEffect::removeTxBg()
{
    removeChildByTag(kFrameTag);
}
