/*
 * Puts the help text, wrapped to the frame's inner width, into a scroll area inside a fixed frame,
 * and hands that frame to the base as the area outside which a touch closes the dialog.
 */
#include "dialogs/redenvelope/DialogBonusRule.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Lists.h"
#include "gamebase/Text.h"

namespace {

constexpr TextId kRules{30, TextTable::Help};
constexpr engine::Size kFrameSize{350, 300};
constexpr float kMargin = 15;

} // namespace

DialogBonusRule::DialogBonusRule(int level) : Modal(ui::Level{level}, ui::dim(150)) {}

DialogBonusRule* DialogBonusRule::create(int level)
{
    auto* dialog = engine::make<DialogBonusRule>(level);
    dialog->buildLayout();
    return dialog;
}

DialogBonusRule* DialogBonusRule::open(ui::Parent host, int level)
{
    return ui::add(host, create(level));
}

void DialogBonusRule::buildLayout()
{
    auto* frame = ui::panel(this, "commFrame/bg_info.png", {.size = kFrameSize, .at = ui::kCentered});
    closeOnTouchOutside(*frame);
    // A margin of 15 on both sides leaves 320 by 270 of the frame's 350 by 300; the text takes its
    // width from this so that it scrolls in one direction.
    const engine::Size view{kFrameSize.width - 2 * kMargin, kFrameSize.height - 2 * kMargin};
    auto* rules = ui::richText(nullptr, text(kRules), {.size = 22, .box = {view.width, 100}});
    ui::scroll(frame, rules, {.size = view, .at = {kMargin, kMargin}, .priority = menuPriority() - 1});
}
