/*
 * Shows the player's experience as a bar with a text, and animates its gains. The figures are read
 * from ownRole() at each use, so the role must be updated before jump() or roll() is called.
 * roll() moves nothing itself: it adds an effect whose delegate, onMoveExp(), starts the bar's
 * actions, and the last of these writes the text again.
 */
#include "Scene/hud/ExperienceBar.h"

#include "ControlExt/ui/Basics.h"
#include "Scene/AppServices.h"
#include "Scene/effects/CCExpUpEffect.h"
#include "Scene/map/CCMyPlayer.h"
#include "engine/Actions.h"
#include "gamebase/Saturated.h"
#include "gamebase/VXGamePlayer.h"

#include <fmt/format.h>

#include <cmath>

namespace act = engine::act;

namespace {

constexpr char kFramePicture[] = "main/exp.png";
// The bar's tag tells which it is drawn in.
enum BarColor { kGreen, kBlue };
constexpr const char* kBarPictures[] = {"main/green.png", "main/blue.png"};
constexpr int kLastGreenLevel = 68;
constexpr float kSecondsPerPercent = 0.01f;
// Where a roll for a level gained ends.
constexpr float kNearlyFull = 99;

int experience()
{
    return ownRole().getAttr(attr::kExp);
}

int needed()
{
    return ownRole().getAttr(attr::kUpExp);
}

// A requirement of zero or less counts as a full bar, which also keeps the division from meeting a
// zero. 50 of 200 gives 25; experience beyond the requirement gives more than 100.
float percentOf(int experience)
{
    return needed() > 0 ? static_cast<float>(experience * 100.0 / needed()) : 100;
}

// The time follows the distance, so that the speed stays the same: from 40 the roll takes 60 *
// 0.01 = 0.6 seconds.
engine::Action* rollToEnd(float from)
{
    return act::progressFromTo((100 - from) * kSecondsPerPercent, from, kNearlyFull);
}

} // namespace

ExperienceBar::ExperienceBar(engine::Node& hud) : hud_(hud)
{
    auto* frame = ui::panel(hud, kFramePicture,
                            {.size = {hud.width() - 152, 18}, .source = {35, 0, 41, 18}, .at = {hud.width() / 2, 9}});
    ui::sprite(frame, kFramePicture, {.at = {0, 9}, .anchor = ui::kRight});
    ui::sprite(frame, kFramePicture, {.flipX = true, .at = {frame->width(), 9}, .anchor = ui::kLeft});

    const BarColor color = ownRole().getAttr(attr::kFeilv) >= 1 ? kBlue : kGreen;
    bar_ = engine::make<engine::ProgressBar>();
    bar_->setPicture(kBarPictures[color]);
    bar_->setPercentage(percentOf(experience()));
    // As the frame does, it grows with a wide screen.
    bar_->setScaleX(AppServices::get()->getDesignScaleX());
    ui::add(hud, bar_.get(), {.tag = color, .at = {frame->x(), bar_->height() / 2 + 2}});

    text_ = ui::label(hud, fmt::format("{}/{}     {:.2f}%", experience(), needed(), bar_->percentage()),
                      {.size = 13, .tag = kTextTag, .at = {hud.width() / 2 - 20, bar_->y()}});
}

void ExperienceBar::updateColor()
{
    const bool changed = ownRole().getExpChange() != VXGamePlayer::ExpChange::None;
    // The change goes one way, from green to blue, and level 69 is the first that allows it.
    if (bar_->tag() == kGreen && changed && ownRole().getAttr(attr::kLevel) > kLastGreenLevel) {
        bar_->setPicture(kBarPictures[kBlue]);
        bar_->setTag(kBlue);
    }
}

void ExperienceBar::jump()
{
    bar_->setPercentage(percentOf(experience()));
    onSetExpTTF();
}

void ExperienceBar::roll()
{
    // An effect or roll still under way would compete with the new one for the bar.
    hud_.removeChildByTag(kEffectTag);
    bar_->stopAllActions();
    CCMyPlayer::getMyPlayer()->destroyLvUp();

    const auto& role = ownRole();
    // The sum is done in 64 bits and then narrowed. From level 10 to 12, with the other pair
    // unchanged, it gives 2.
    const int levelsGained = saturated(std::int64_t{role.getAttr(attr::kLevel)} - role.getAttr(attr::kPreviousLevel) +
                                       role.getAttr(attr::kFeilv) - role.getPreviousFeilv());
    const float to = percentOf(experience());
    // A bar beyond its target with no level gained, say at 80 with a target of 30, makes the
    // effect start from the previous experience instead.
    const bool fallsBack = needed() > 0 && levelsGained < 1 && bar_->percentage() > to;
    const float from = fallsBack ? percentOf(role.getPreviousExp()) : bar_->percentage();
    hud_.add(CCExpUpEffect::create(from, to, levelsGained), 3, kEffectTag)
        ->setDelegate(MakeDelegate(this, &ExperienceBar::onMoveExp));
    onSetExpTTF();
}

void ExperienceBar::onMoveExp(int levelsGained)
{
    float from = bar_->percentage();
    auto* figure = CCMyPlayer::getMyPlayer();
    // Storing the shown level afterwards keeps a later call from playing the same level-up twice.
    if (const int level = ownRole().getAttr(attr::kLevel); figure->getShownLevel() < level) {
        figure->runLvUpAction((100 - from) * kSecondsPerPercent, saturatedDifference(level, figure->getShownLevel()));
        figure->setShownLevel(level);
    }
    if (needed() <= 0)
        return onSetExpTTF();

    std::vector<engine::Action*> rolls;
    if (needed() < experience()) {
        rolls.push_back(rollToEnd(from));
    } else {
        // With the bar at 40, three levels gained and a target of 25, the rolls are 40 to 99,
        // twice 0 to 99, then 0 to 25. The exchange hands over 40 and leaves 0 for the last roll.
        if (levelsGained > 0)
            rolls.push_back(rollToEnd(std::exchange(from, 0)));
        if (levelsGained > 1)
            rolls.push_back(act::repeat(rollToEnd(0), levelsGained - 1));
        // The target may lie below the start, and a duration must not be negative.
        const float to = percentOf(experience());
        rolls.push_back(act::progressFromTo(std::abs(to - from) * kSecondsPerPercent, from, to));
    }
    rolls.push_back(act::call([this] { onSetExpTTF(); }));
    bar_->runAction(act::sequence(rolls));
}

void ExperienceBar::onSetExpTTF()
{
    text_->setText(fmt::format("{}/{}       {:.2f}%", experience(), needed(), percentOf(experience())));
}
