#pragma once

// The frames that many small dialogs and list screens share: the three-layer panel of the small dialogs, and the brown
// bar under a list that carries its buttons.
//
//     const auto framed = ui::framedPanel(this, {.size = {429, 286}, .at = ui::kCentered});
//     ui::label(framed.frame, text(kTitle), {.at = {214, 260}});
//     auto* bar = ui::bottomBar(content, {.size = {width, 71.5f}, .blackLine = true});
//     ui::menu(bar, {.size = bar->size(), .tag = kBarMenuTag});

#include "ControlExt/ui/Place.h"

namespace engine {
class ColorLayer;
class NineSlice;
} // namespace engine

namespace ui {

// The brown of bars and strips under lists.
inline constexpr Color kBarBrown{180, 149, 103};

struct FramedPanelOptions {
    Size size{}; // Of the outer frame.
    // A brown strip of this height along the paper's bottom, under the rim; 0 is none.
    float stripHeight = 0;
    std::optional<int> paperTag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
};

struct FramedPanel {
    engine::NineSlice* paper; // "commFrame/3.png", 10 points smaller than the frame, with the rim on it.
    engine::NineSlice* frame; // "commFrame/kuang3.png", over the paper; what the dialog's content goes on.
};

// Puts the paper and then the frame at the same place in the parent.
FramedPanel framedPanel(Parent parent, const FramedPanelOptions& options);

// How the flower at the bar's right end is turned.
enum class RightFlower { Mirrored, Turned };

struct BottomBarOptions {
    Size size{};
    bool blackLine = false; // A black line 1 high along the top edge, under the light.
    RightFlower rightFlower = RightFlower::Mirrored;
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
};

// A brown bar with "commFrame/flower.png" standing on its bottom at both ends, 2 points in, and the light
// "commFrame/light2.png" stretched along its top edge. Placed by its lower-left corner unless given an anchor.
engine::ColorLayer* bottomBar(Parent parent, const BottomBarOptions& options);

} // namespace ui
