#pragma once

// Builders for what a screen only shows. A missing picture gives an empty node and a log line.
//
//     auto* box = ui::panel(this, "commFrame/main_bg_4.png", {.size = {300, 200}, .at = ui::kCentered});
//     ui::label(box, text(kTitle), {.size = 24, .color = {93, 61, 9}, .at = {20, 170}, .anchor = ui::kLeft});

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Place.h"
#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/NineSlice.h"
#include "engine/Sprite.h"

#include <string_view>
#include <vector>

namespace ui {

struct NodeOptions {
    std::optional<Size> size{};
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
};

engine::Node* node(Parent parent, const NodeOptions& options = {});
// Layers are window-sized unless given a size.
engine::Layer* layer(Parent parent, const NodeOptions& options = {});
engine::ColorLayer* colorLayer(Parent parent, Color color, const NodeOptions& options = {});

struct SpriteOptions {
    std::optional<Rect> rect{}; // The part of the picture to show.
    Size stretch{};             // Scales the picture to this size; a side of 0 is not scaled.
    bool flipX = false;
    bool flipY = false;
    float rotation = 0;
    Color color = engine::kWhite; // Its alpha is the opacity.
    bool visible = true;
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
};

engine::Sprite* sprite(Parent parent, std::string_view picture, const SpriteOptions& options = {});
// The size of a picture; none when it is missing.
Size pictureSize(std::string_view picture);

struct PanelOptions {
    Size size{};   // Left out, that of the picture.
    Rect source{}; // The part of the picture to use.
    Rect insets{}; // The cap insets.
    bool visible = true;
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
};

// A nine-slice.
engine::NineSlice* panel(Parent parent, std::string_view picture, const PanelOptions& options = {});
// A nine-slice that covers its parent exactly: a background or a rim.
engine::NineSlice* cover(engine::Node& parent, std::string_view picture, Rect insets = {}, std::optional<int> z = {});

struct LabelOptions {
    float size = 22;
    Color color = engine::kWhite;
    Size box{}; // A side of 0 grows with the text.
    engine::Align align = engine::Align::Left;
    engine::VerticalAlign verticalAlign = engine::VerticalAlign::Top;
    bool visible = true;
    // Over a dark copy of itself, for light text on a light or busy picture.
    bool shadow = false;
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
};

// In the game font.
engine::Label* label(Parent parent, std::string_view text, const LabelOptions& options = {});
// Shrinks the node evenly until it is no wider than `width`; never enlarges it. Gives the node.
engine::Node* fitWidth(engine::Node* node, float width);

struct RichTextOptions {
    float size = 22;
    Color color = engine::kWhite;
    Size box{};
    int spacing = 0;
    float pictureScale = 1;
    // Each piece of text that stands out from a dark shadow over a dark copy of itself, as a label's `shadow`.
    bool shadow = false;
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
};

// In the game font. A layer: with `.anchor = kTopLeft` it hangs from `at`.
CCRichText* richText(Parent parent, std::string_view markup, const RichTextOptions& options = {});

// "commFrame/flower.png" in both lower corners of the parent, the right one mirrored.
void cornerFlowers(engine::Node& parent);

// Adds the nodes from left to right, `gap` apart, with their middles at the height of `leftMiddle`. Returns the x
// where the last one ends. Null nodes are left out.
float lineUp(Parent parent, const std::vector<engine::Node*>& nodes, Vec2 leftMiddle, float gap = 0);
// A node without a parent that holds the nodes one under another, from its top left corner. It is as wide as the widest
// and at least `minHeight` high.
engine::Node* stack(const std::vector<engine::Node*>& nodes, float gap = 0, float minHeight = 0);

} // namespace ui
