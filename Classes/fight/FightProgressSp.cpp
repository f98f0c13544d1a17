/*
 * Draws a value as a picture bar with its number on top. Creation, later changes and disabling all
 * go through setProgress, which keeps the fill's target, the number and sp_ in step: the number
 * jumps at once while the fill catches up.
 */
#include "fight/FightProgressSp.h"

#include "ControlExt/ui/Basics.h"
#include "engine/ProgressBar.h"
#include "fight/FightBaseNode.h"
#include "gamebase/Text.h"

#include <cstdlib>

namespace act = engine::act;

namespace {

constexpr int kFillTag = 1;
constexpr float kSpPerSecond = 50;

} // namespace

FightProgressSp* FightProgressSp::create(int sp, int maximum)
{
    auto* bar = engine::make<FightProgressSp>();
    return bar->initItem(sp, maximum) ? bar : nullptr;
}

bool FightProgressSp::initItem(int sp, int maximum)
{
    maximum_ = maximum;
    timer_ = engine::ProgressBar::create("fight/spPro.png", 0);
    if (!timer_)
        timer_ = engine::make<engine::ProgressBar>();
    timer_->setScale(1.3f, 1.131f);
    const engine::Size picture = timer_->size();
    setSize({picture.width * 1.3f, picture.height * 0.87f * 1.3f});
    timer_->setPosition(center());
    addChild(timer_);
    label_ = ui::label(this, "", {.size = 22, .at = {width() / 2, 11}, .anchor = ui::kMiddle});
    setProgress(sp);
    return true;
}

void FightProgressSp::setProgress(int value)
{
    // enableUse clears the flag before it calls setProgress(0), so 0 must get past this test.
    if (!enabled_ && value != 0)
        return;
    timer_->stopActionByTag(kFillTag);
    // Widened because the difference of two ints can overflow; going from 100 to 25 takes 75 / 50
    // = 1.5 seconds.
    const float seconds = std::abs(static_cast<long long>(sp_) - value) / kSpPerSecond;
    timer_->runAction(engine::act::progressTo(seconds, static_cast<float>(fightPercent(value, maximum_))), kFillTag);
    sp_ = value;
    label_->setText(formatText("%d", value));
}

void FightProgressSp::enableUse(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!enabled_)
        setProgress(0);
}

float FightProgressSp::getPercentage() const
{
    return timer_->percentage();
}
