/*
 * Builds a modal panel that shows the role's best place above a scrolling text of rules.
 * Everything is read and laid out once in initSelf, which create calls, and no request is sent, so
 * the number stays as it was when the dialog was made.
 */
#include "SceneDialog/arena/DialogArenaRule.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Lists.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/arena/VXGamePlayerArena.h"

#include <cstdint>

using engine::Size;

namespace {

constexpr TextId kBestPlace{913};
constexpr TextId kRules{20, TextTable::Help};
constexpr Size kPanelSize{453, 293};
constexpr engine::Color kGold{255, 186, 0};

} // namespace

DialogArenaRule* DialogArenaRule::open(ui::Parent host, int level)
{
    return ui::add(host, create(level), {.at = ui::kCentered});
}

DialogArenaRule* DialogArenaRule::create(int level)
{
    if (!findRoleData<VXGamePlayerArena>())
        return nullptr;
    auto* dialog = engine::make<DialogArenaRule>(level);
    return dialog->initSelf() ? dialog : nullptr;
}

// Each piece is placed from the lower edge of the one above it, so a change to the title picture's
// height shifts all that follows.
bool DialogArenaRule::initSelf()
{
    auto* panel =
        ui::panel(this, "commFrame/bg_info.png", {.size = kPanelSize, .insets = {20, 20, 20, 20}, .at = ui::kCentered});
    closeOnTouchOutside(*panel);
    const auto [width, height] = panel->size();
    auto* title =
        ui::sprite(panel, "arena/rule.png", {.at = {width / 2, height - 10}, .anchor = ui::kTop, .scale = 1.2f});
    auto* line = ui::sprite(panel, "commFrame/line3.png", {.at = {width / 2, title->box().y - 8}, .anchor = ui::kTop});

    const float rowY = line->box().y - 18;
    auto* best =
        ui::label(panel, text(kBestPlace), {.size = 22, .color = kGold, .at = {93, rowY}, .anchor = ui::kLeft});
    // The stored place is shown one higher, so 0 reads as 1. Widening to 64 bits before the
    // addition lets even 2147483647 become 2147483648 without overflow.
    ui::label(panel, std::to_string(std::int64_t{ownRole().getArenaData().bestPlace} + 1),
              {.size = 22, .color = kGold, .at = {best->box().right() + 3, rowY}, .anchor = ui::kLeft});
    auto* separator =
        ui::sprite(panel, "commFrame/line4.png", {.stretch = {210, 0}, .at = {width / 2, best->box().y - 6}});

    const float textWidth = width - 24;
    // The text is made without a parent so that its wrapped height is known before the content
    // node is sized.
    auto* rules = ui::richText(nullptr, text(kRules), {.size = 22, .box = {textWidth, 0}, .spacing = 3});
    // The content is at least as tall as the 190 window. Text 120 high gets a node of 190 and,
    // pinned to the top left, still starts at the top; text 400 high gets a node of 400 and
    // scrolls.
    auto* content = ui::node(nullptr, {.size = Size{textWidth, std::max(190.0f, rules->height())}});
    ui::add(content, rules, {.at = {0, content->height()}, .anchor = ui::kTopLeft});
    ui::scroll(panel, content,
               {.size = {textWidth, 190}, .at = {12, separator->box().y - 3 - 190}, .priority = -1000 * level() - 2});
    return true;
}
