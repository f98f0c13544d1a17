/*
 * Composes two frames from panels, colour layers and sprites, with places worked out from the
 * given size. The framed panel's paper and outer frame are siblings in the parent, with strip and
 * rim inside the paper; the bar holds its parts as children.
 */
#include "ControlExt/ui/Frames.h"

#include "ControlExt/ui/Basics.h"

namespace ui {
namespace {

constexpr Size kPaperMargin{10, 10};
constexpr Rect kRimSource{0, 0, 128, 128};
constexpr Rect kRimInsets{42, 42, 44, 44};
constexpr float kFlowerInset = 2;

} // namespace

FramedPanel framedPanel(Parent parent, const FramedPanelOptions& options)
{
    // A frame of 429 by 286 gets a paper of 419 by 276. Both share one place and anchor, so the
    // border is an even 5 points only when they are anchored in the middle.
    const Size inner = options.size - kPaperMargin;
    auto* paper =
        panel(parent, "commFrame/3.png",
              {.size = inner, .tag = options.paperTag, .at = options.at, .anchor = options.anchor, .z = options.z});
    if (options.stripHeight > 0)
        colorLayer(paper, kBarBrown, {.size = Size{inner.width, options.stripHeight}});
    panel(paper, "commFrame/kuang2.png", {.size = inner, .source = kRimSource, .insets = kRimInsets, .at = kCentered});
    auto* frame = panel(parent, "commFrame/kuang3.png",
                        {.size = options.size, .at = options.at, .anchor = options.anchor, .z = options.z});
    return {paper, frame};
}

engine::ColorLayer* bottomBar(Parent parent, const BottomBarOptions& options)
{
    auto* bar = colorLayer(
        parent, kBarBrown,
        {.size = options.size, .tag = options.tag, .at = options.at, .anchor = options.anchor, .z = options.z});
    const auto [width, height] = options.size;
    constexpr std::string_view kFlower = "commFrame/flower.png";
    const Size flower = pictureSize(kFlower);
    sprite(bar, kFlower, {.at = {flower.width / 2 + kFlowerInset, flower.height / 2}});
    if (options.rightFlower == RightFlower::Turned) {
        // A quarter turn swaps the flower's sides: half its height now reaches to the right, half
        // its width down.
        sprite(bar, kFlower, {.rotation = -90, .at = {width - flower.height / 2 - kFlowerInset, flower.width / 2}});
    } else {
        sprite(bar, kFlower, {.flipX = true, .at = {width - flower.width / 2 - kFlowerInset, flower.height / 2}});
    }
    if (options.blackLine)
        colorLayer(bar, engine::kBlack, {.size = Size{width, 1}, .at = {0, height - 1}});
    sprite(bar, "commFrame/light2.png", {.stretch = {width, 0}, .at = {width / 2, height}, .anchor = kTop});
    return bar;
}

} // namespace ui
