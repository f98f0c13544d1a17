/*
 * Builds the help text first, because its height decides the size of the panel, and then puts it
 * into a scroll view inside the margins.
 */
#include "ControlExt/CCHelpLayer.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Shade.h"

#include <algorithm>

namespace {

constexpr float kWidth = 350;
constexpr float kMargin = 15;
constexpr float kTextWidth = kWidth - 2 * kMargin;
constexpr float kMaxTextHeight = 350;

} // namespace

CCHelpLayer* CCHelpLayer::create(int level, TextId help)
{
    auto* layer = engine::make<CCHelpLayer>(level);
    layer->initSelf(help);
    return layer;
}

CCHelpLayer* CCHelpLayer::create(int level, int textId, int table)
{
    return create(level, TextId{textId, static_cast<TextTable>(table)});
}

void CCHelpLayer::initSelf(TextId help)
{
    ui::shade(*this, 150);
    auto* body = ui::richText(nullptr, text(help), {.size = 22, .box = {kTextWidth, 100}, .spacing = 5});
    // A text 200 high makes a panel of 230. One of 500 shows 350 at a time in a panel of 380, and
    // the rest is reached by scrolling.
    const float shown = std::min(body->height(), kMaxTextHeight);
    setSize({kWidth, shown + 2 * kMargin});
    ui::cover(*this, "commFrame/bg_info.png", {16, 16, 16, 16});
    ui::scroll(this, body, {.size = {kTextWidth, shown}, .at = {kMargin, kMargin}});
    closeOnTouchOutside(*this);
}
