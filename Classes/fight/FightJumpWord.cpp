/*
 * Builds a short-lived word out of child sprites and digits, then lets it remove itself. create
 * picks one builder by kind, and the builder may set fade_, which fadeAway reads afterwards to
 * time the fade and the removal. The two numbers a and b mean different things for each kind: a
 * value, effect bits with a value, or a marker with a value. The particle kind does not fade and
 * times its own removal.
 */
#include "fight/FightJumpWord.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/CharMapLabel.h"
#include "engine/Files.h"
#include "gamebase/Text.h"
#include "particles/ParticleEffect.h"

#include <array>
#include <cstdint>
#include <string>

namespace act = engine::act;
using engine::Vec2;

namespace {

constexpr engine::Size kDigitCell{36, 43};
constexpr char kHitDigits[] = "fight/hit.png";
constexpr char kHealDigits[] = "fight/hot.png";
constexpr char kMissingSkillName[] = "skill/sklName330201.png";
constexpr float kFadeUnit = 0.8f;
constexpr float kParticleSeconds = 2;

struct EffectMarker {
    int bit;
    const char* picture;
};
// Stacked upward in this order; the burst marker does not raise the stack.
constexpr std::array kEffectMarkers{
    EffectMarker{1, "fight/tip0.png"},   EffectMarker{2, "fight/tip1.png"},    EffectMarker{4, "fight/tip2.png"},
    EffectMarker{8, "fight/tip3.png"},   EffectMarker{16, "fight/tip4.png"},   EffectMarker{32, "fight/tip5.png"},
    EffectMarker{64, "fight/tip10.png"}, EffectMarker{128, "fight/tip11.png"},
};

// Numbers other than 7, 8 and 9 share one picture.
const char* markerPicture(int which)
{
    switch (which) {
    case 7:
        return "fight/tip6.png";
    case 8:
        return "fight/tip7.png";
    case 9:
        return "fight/tip8.png";
    default:
        return "fight/tip9.png";
    }
}

// Swells to 1.3 times the size and settles back to 1, in 0.2 s altogether.
engine::Action* popUp()
{
    return act::sequence({act::scaleTo(0.1f, 1.3f), act::scaleTo(0.1f, 1)});
}

} // namespace

FightJumpWord* FightJumpWord::create(int kind, std::string_view text, int a, int b)
{
    auto* word = engine::make<FightJumpWord>();
    return word->initItem(kind, text, a, b) ? word : nullptr;
}

bool FightJumpWord::initItem(int kind, std::string_view text, int a, int b)
{
    kind_ = kind;
    // Lets the fade that runs on the word itself reach the pictures and digits, which are its
    // children.
    setPassesOpacity(true);
    switch (kind) {
    case kSkillName:
        addSkillName(text);
        break;
    case kNumber:
        addNumber(a, {0, 0}, true);
        break;
    case kEffects:
        addEffects(a, b);
        break;
    case kLabel:
        addLabel(text, a);
        break;
    case kMarker:
        addMarker(a, b);
        break;
    case kParticle:
        addParticle();
        // Leaves before fadeAway, as addParticle has already scheduled the removal and a second
        // one would cut the burst short.
        return true;
    default:
        return false;
    }
    // Has to come after the builder, which may have changed fade_ from its default of 1.
    fadeAway();
    return true;
}

void FightJumpWord::fadeAway()
{
    runAction(act::sequence({act::fadeOut(fade_ * kFadeUnit), act::call([this] { destroySelf(); })}));
}

void FightJumpWord::destroySelf()
{
    stopAllActions();
    // This may release the last hold on the word, so nothing may use it afterwards.
    removeFromParent(true);
}

void FightJumpWord::addSkillName(std::string_view text)
{
    // With a text this short nothing is drawn, and the empty word goes after the default 0.8 s.
    if (text.size() <= 5)
        return;
    const std::string picture = formatText("skill/%s.png", text);
    engine::Sprite* name = ui::sprite(this, engine::files::exists(picture) ? picture : kMissingSkillName);
    name->setPassesOpacity(true);
    name->setScale(0);
    name->setOpacity(0);
    // Rises, waits, rises further and fades in 0.3 + 1 + 0.5 + 1 = 2.8 s, while the action below
    // grows it and fades it in over the first 0.8 s.
    name->runAction(
        act::sequence({act::moveBy(0.3f, {0, 65}), act::delay(1), act::moveBy(0.5f, {0, 195}), act::fadeOut(1)}));
    name->runAction(act::spawn({act::scaleTo(0.8f, 1.3f), act::fadeIn(0.8f)}));
    // 5 times 0.8 s is 4 s, longer than the name's own 2.8 s, so the word is not removed before
    // that has run out.
    fade_ = 5;
}

// The number in the hit digits for damage, in the heal digits otherwise.
void FightJumpWord::addNumber(int value, Vec2 at, bool centred)
{
    // Zero counts as damage and is shown as "0" in the hit digits. The sign itself is not drawn;
    // only the digits' picture tells loss from gain.
    const bool damage = value < 1;
    const char* atlas = damage ? kHitDigits : kHealDigits;
    // Wide, so that the least int turns into its size too.
    const std::int64_t size = damage ? -std::int64_t{value} : value;
    auto* digits = engine::CharMapLabel::create(std::to_string(size), atlas, kDigitCell, '0');
    if (!digits)
        return;
    addChild(digits);
    digits->setAnchor(centred ? engine::kAnchorCenter : Vec2{0, 0});
    // When not centred, the anchor is the lower left corner. Half the width to the left centres
    // the digits sideways, and the height puts their top 25 below the point.
    digits->setPosition(centred ? at : at + Vec2{-digits->width() / 2, -25 - digits->height()});
    digits->runAction(popUp());
}

void FightJumpWord::addEffects(int bits, int value)
{
    float height = 0;
    for (const auto& marker : kEffectMarkers) {
        // The marker for an unchanged HP is left out when there is no value to go with it.
        if (!(bits & marker.bit) || (marker.bit == kKeepHp && value == 0))
            continue;
        engine::Sprite* picture = ui::sprite(this, marker.picture, {.at = {0, height}});
        // Each picture raises the next by half its height: after one 40 high, the next sits at 20.
        if (marker.bit != kBurst)
            height += picture->height() / 2;
    }
    if (value == 0)
        return;
    // A hit that leaves the HP alone still names what it would have done, in the hit digits.
    if (value > 0 && (bits & kKeepHp))
        addNumber(-value, {0, 0}, false);
    else
        addNumber(value, {0, 0}, false);
}

void FightJumpWord::addMarker(int which, int value)
{
    const char* picture = markerPicture(which);
    ui::sprite(this, picture);
    // The pictures for 7, 8 and 9 fade in 0.8 s, the other one in 2.4 s.
    fade_ = which == 7 || which == 8 || which == 9 ? 1 : 3;
    if (value != 0)
        addNumber(value, {0, 0}, false);
}

void FightJumpWord::addLabel(std::string_view text, int value)
{
    ui::label(this, formatText("%s %d", text, value), {.size = 20, .anchor = ui::kMiddle});
}

void FightJumpWord::addParticle()
{
    if (auto* particle = engine::ParticleEffect::create("NewParticles/pet9020_jh.p")) {
        particle->setAnchor({0.5f, 0});
        particle->setSpace(engine::ParticleSpace::Attached);
        addChild(particle);
        particle->start();
    }
    // Runs even when the particle could not be made, so that the empty word does not stay behind.
    runAction(act::sequence({act::delay(kParticleSeconds), act::call([this] { destroySelf(); })}));
}
