/*
 * Shows a progress bar and keeps a separate head node at the end of its filled part. A direct
 * change sets both at once, while a timed one runs parallel actions on the two, which stay
 * together because they share start, end and duration. Near the right end the head is also
 * flattened, by the same formula in both cases.
 */
#include "ControlExt/ProgressTimerTransition.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/ProgressBar.h"
#include "particles/ParticleEmitter.h"
#include "skeleton/Skeleton.h"

#include <algorithm>

namespace {

constexpr float kUnsquashedLength = 265;
constexpr float kSquashAtEnd = 0.6f;

// A plain node when the skeleton is missing.
engine::Node* makeHead()
{
    // Either way a node comes back, so the other methods use the head without a check.
    auto* head = engine::Skeleton::create("spine/skeleton.json", "spine/skeleton.atlas");
    if (!head)
        return engine::Node::create();
    head->play("jdtg", true);
    head->addChild(engine::ParticleEmitter::create("Particles/jdtxg.plist"));
    return head;
}

} // namespace

ProgressTimerTransition* ProgressTimerTransition::create()
{
    auto* node = engine::make<ProgressTimerTransition>();
    node->initItem();
    return node;
}

void ProgressTimerTransition::initItem()
{
    setSize(engine::winSize());
    auto* background = ui::sprite(this, "comm/loadbg.png", {.at = {width() / 2, 240}});
    bar_ = engine::make<engine::ProgressBar>();
    bar_->setPicture("comm/loadpro.png");
    ui::add(background, bar_, {.at = {bar_->width() / 2 + 157, background->height() / 2}});
    // As a child of the bar the head has its x counted from the bar's left edge, as headX expects.
    head_ = ui::add(bar_, makeHead(), {.tag = kHeadTag, .at = {0, bar_->height() / 2}});
}

float ProgressTimerTransition::getPrecent() const
{
    return bar_->percentage();
}

float ProgressTimerTransition::headX(float percentage) const
{
    return percentage * bar_->width() / 100;
}

float ProgressTimerTransition::squashStart() const
{
    // A bar 530 wide gives 50. One no longer than 265 gives 100, so percentages up to 100 never
    // reach the division by zero in squash.
    return kUnsquashedLength * 100 / std::max(bar_->width(), kUnsquashedLength);
}

float ProgressTimerTransition::squash(float percentage) const
{
    const float start = squashStart();
    // Falls evenly from 1 to 0.4 at the full bar. With a start of 50, a percentage of 75 gives 1 -
    // 25 * 0.6 / 50 = 0.7.
    return percentage > start ? 1 - (percentage - start) * kSquashAtEnd / (100 - start) : 1;
}

void ProgressTimerTransition::setPercent(float percentage)
{
    bar_->setPercentage(percentage);
    head_->setX(headX(getPrecent()));
    head_->setScaleY(squash(getPrecent()));
}

void ProgressTimerTransition::runProgressAction(float duration, float percentage)
{
    namespace act = engine::act;
    const float from = getPrecent();
    const float to = std::clamp(percentage, 0.0f, 100.0f);

    // Moves add up, so an unfinished one would carry the head off the bar.
    bar_->stopAllActions();
    head_->stopAllActions();
    // Brings the head back in line with the bar before both set off again.
    setPercent(from);
    bar_->runAction(act::progressTo(duration, to));
    head_->runAction(act::moveTo(duration, {headX(to), head_->y()}));

    const float start = squashStart();
    if (to > start) {
        // The time the bar needs to reach the squashed stretch. From 0 to 100 in 4 seconds with a
        // start of 50, the head waits 2 seconds and shrinks during the other 2.
        const float wait = from < start ? duration * (start - from) / (to - from) : 0;
        head_->runAction(act::sequence({act::delay(wait), act::scaleTo(duration - wait, 1, squash(to))}));
    }
}
