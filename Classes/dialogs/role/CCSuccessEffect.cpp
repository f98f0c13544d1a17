/*
 * Shows a picture on a banner background for one and a half seconds and then takes both off the
 * screen.
 */
#include "dialogs/role/CCSuccessEffect.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"

namespace act = engine::act;

namespace {

constexpr float kFadeInSeconds = 0.5f;
constexpr float kFadeOutSeconds = 1;

} // namespace

CCSuccessEffect::~CCSuccessEffect()
{
    stopAllActions();
}

CCSuccessEffect* CCSuccessEffect::create(std::string_view picture)
{
    auto* effect = engine::make<CCSuccessEffect>();
    return effect->initWithPicture(picture) ? effect : nullptr;
}

bool CCSuccessEffect::initWithPicture(std::string_view picture)
{
    if (!setPicture("commFrame/tipbg.png"))
        return false;
    // Both sprites start transparent so that the fade in begins from nothing, and each runs the
    // same fade; removing the banner takes the picture, its child, along.
    setOpacity(0);
    auto* shown = ui::sprite(this, picture, {.color = engine::kWhite.withAlpha(0), .at = ui::kCentered});
    shown->runAction(act::sequence({act::fadeIn(kFadeInSeconds), act::fadeOut(kFadeOutSeconds)}));
    runAction(act::sequence({act::fadeIn(kFadeInSeconds), act::fadeOut(kFadeOutSeconds), act::removeSelf()}));
    return true;
}
