#pragma once

// What all builders share. Each takes a parent, adds what it builds to it, and returns that, never null. Its options
// come in one order: what the thing looks like; then `tag, at, anchor, z, scale`; then `priority, sound` and callbacks.
// An option that is left out keeps the engine's default, and `at` is (0, 0).

#include "engine/Node.h"

#include <optional>

namespace engine {
class Layer;
}

namespace ui {

using engine::Color;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Anchors. Giving one to a layer makes it count; without one a layer is placed by its lower-left corner.
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kBottomRight{1, 0};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kMiddle{0.5f, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kTopRight{1, 1};

// A position in the parent: {x, y}, a Vec2, or `kCentered`.
struct At {
    constexpr At() = default;
    constexpr At(engine::Number auto x, engine::Number auto y) : point(x, y) {}
    constexpr At(Vec2 point, bool fromCenter = false) : point(point), fromCenter(fromCenter) {}

    Vec2 point;
    bool fromCenter = false;
};

// Puts the middle of the node (or the anchor, if one is given) at the middle of its parent, plus `offset`.
constexpr At centered(Vec2 offset)
{
    return {offset, true};
}
inline constexpr At kCentered = centered({});

// A node by reference, pointer or Ref. With nullptr the new node is left without a parent.
class Parent {
public:
    Parent(engine::Node& node) : node_(&node) {}
    Parent(engine::Node* node) : node_(node) {}
    template <class T>
    Parent(const engine::Ref<T>& node) : node_(node.get())
    {
    }
    template <class T>
    Parent(const engine::WeakRef<T>& node) : node_(node.get())
    {
    }

    engine::Node* get() const { return node_; }

private:
    engine::Node* node_;
};

struct Placement {
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
};

// The placement among a builder's options.
template <class Options>
Placement placementOf(const Options& options)
{
    return {options.tag, options.at, options.anchor, options.z, options.scale};
}

void place(Parent parent, engine::Node* node, const Placement& placement);

// Gives what takes touches its priority. Without one it takes its dialog's menu priority each time it starts to
// listen, or `outsideDialogs` where no dialog holds it.
void listenAt(engine::Layer& layer, std::optional<int> priority, int outsideDialogs);
// What scroll views, tables and edit boxes listen at where no dialog holds them: the engine's own.
inline constexpr int kOutsideDialogs = 0;

// Places a node that was made elsewhere, and hands it back. Null stays null.
template <class T>
T* add(Parent parent, T* node, const Placement& placement = {})
{
    place(parent, node, placement);
    return node;
}

// Cell `index` of a grid that fills row by row; `step` leads to the next column and the next row.
constexpr Vec2 gridPoint(int index, int columns, Vec2 first, Vec2 step)
{
    return first + Vec2{index % columns * step.x, index / columns * step.y};
}

} // namespace ui
