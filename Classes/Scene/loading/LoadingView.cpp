/*
 * Lays out the loading picture on a given layer and keeps the bar and the percentage for later.
 * build must come before showPercent, which uses both.
 */
#include "Scene/loading/LoadingView.h"

#include "ControlExt/ui/Basics.h"
#include "Scene/Edition.h"
#include "Scene/SceneParts.h"

#include <fmt/format.h>

namespace {

constexpr TextId kLoading{784};
constexpr float kFontSize = 24;

} // namespace

void LoadingView::build(engine::Node& layer, float backgroundScale, engine::Color labelColor)
{
    const Edition::Loading& skin = Edition::current().loading;
    const auto [width, height] = layer.size();
    ui::sprite(layer, skin.background, {.at = ui::kCentered, .scale = backgroundScale});
    // Created even when the edition hides it, because the hint is placed 35 below the logo's box.
    const auto* logo = ui::sprite(
        layer, skin.logo,
        {.visible = skin.showsLogo, .at = engine::Vec2{width / 2, height} + skin.logoShift, .anchor = ui::kTop});
    bar_ = ui::add(layer, ProgressTimerTransition::create(), {.at = {0, skin.offset}});

    auto* hint = ui::label(layer, text(kLoading), {.size = kFontSize, .color = labelColor});
    percentLabel_ = ui::label(layer, "0%", {.size = kFontSize, .color = labelColor, .anchor = ui::kLeft});
    // Moved left by half the percentage's width to balance the pair: with a width of 800 and a 40
    // wide "0%", the hint is at 380.
    hint->setPosition({width / 2 - percentLabel_->width() / 2, logo->box().y - 35 + skin.offset});
    percentLabel_->setPosition({hint->box().right() + 10, hint->y()});

    auto* tip = ui::richText(layer, randomText(TextTable::Tip), {.size = kFontSize, .box = {width, 50}, .spacing = 1});
    tip->setPosition({width / 2 - tip->width() / 2, 20});
}

void LoadingView::showPercent(float percent)
{
    // The text drops the fraction, so 99.9 reads 99%, while the bar gets the exact value.
    percentLabel_->setText(fmt::format("{}%", static_cast<int>(percent)));
    bar_->setPercent(percent);
}
