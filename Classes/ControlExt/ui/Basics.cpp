/*
 * Creates the basic nodes of the interface and arranges them. The builders make a node, set its
 * own properties and then pass it on with the placement part of its options; place() applies such
 * a placement and attaches the node last. A missing picture yields an empty node, so callers can
 * chain on the result without a null test. lineUp() and stack() work from the nodes' boxes
 * instead, and skip null entries.
 */
#include "ControlExt/ui/Basics.h"

#include "ControlExt/CCLableWithStroke.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"

#include <algorithm>

namespace ui {
namespace {

using engine::Node;

template <class T>
T* sized(Parent parent, T* made, const NodeOptions& options)
{
    if (options.size)
        made->setSize(*options.size);
    return add(parent, made, placementOf(options));
}

template <class T>
T* orEmpty(T* made, std::string_view picture)
{
    if (made)
        return made;
    engine::log("[er]no picture {}", picture);
    return engine::make<T>();
}

// Each direction is scaled by itself, and a target of 0 leaves that one as it is. A picture 10
// wide stretched to 120 gets a scale of 12; an empty picture is skipped, which avoids dividing by
// zero.
void stretch(engine::Sprite& sprite, Size size)
{
    if (size.width > 0 && sprite.width() > 0)
        sprite.setScaleX(size.width / sprite.width());
    if (size.height > 0 && sprite.height() > 0)
        sprite.setScaleY(size.height / sprite.height());
}

// Whatever the node's anchor and scale.
void moveCornerTo(Node& node, Vec2 corner)
{
    // Shifts the node by the distance its box has to travel: at position (50, 50) with the box
    // starting at (40, 40), moving the corner to (0, 0) gives position (10, 10).
    node.setPosition(node.position() + corner - node.box().origin());
}

} // namespace

void place(Parent parent, Node* node, const Placement& placement)
{
    if (!node)
        return;
    Node* host = parent.get();
    const At& at = placement.at;
    // A node placed from the centre without an anchor gets the middle one. With neither, the
    // node's own anchoring is left untouched.
    if (placement.anchor || at.fromCenter) {
        node->setAnchor(placement.anchor.value_or(kMiddle));
        node->setPlacedByCorner(false);
    }
    // Without a parent there is no centre to measure from, so the point is used as it stands.
    node->setPosition(at.fromCenter && host ? host->center() + at.point : at.point);
    if (placement.scale)
        node->setScale(*placement.scale);
    if (placement.tag)
        node->setTag(*placement.tag);
    if (placement.z)
        node->setZ(*placement.z);
    if (host)
        host->addChild(node);
}

void listenAt(engine::Layer& layer, std::optional<int> priority, int outsideDialogs)
{
    if (priority)
        layer.setTouchPriority(*priority);
    else
        layer.takeOfferedTouchPriority(outsideDialogs);
}

Node* node(Parent parent, const NodeOptions& options)
{
    return sized(parent, Node::create(), options);
}

engine::Layer* layer(Parent parent, const NodeOptions& options)
{
    return sized(parent, engine::Layer::create(), options);
}

engine::ColorLayer* colorLayer(Parent parent, Color color, const NodeOptions& options)
{
    return sized(parent, engine::ColorLayer::create(color), options);
}

engine::Sprite* sprite(Parent parent, std::string_view picture, const SpriteOptions& options)
{
    auto* made = orEmpty(engine::Sprite::create(picture, options.rect), picture);
    made->setFlippedX(options.flipX);
    made->setFlippedY(options.flipY);
    made->setRotation(options.rotation);
    made->setColor(options.color);
    made->setOpacity(options.color.a);
    made->setVisible(options.visible);
    place(parent, made, placementOf(options));
    // Has to follow place(), whose scale would otherwise overwrite the stretched one.
    stretch(*made, options.stretch);
    return made;
}

Size pictureSize(std::string_view picture)
{
    // Makes a sprite without a parent just to measure it; a missing picture is logged and gives
    // the size of an empty sprite.
    return sprite(nullptr, picture)->size();
}

engine::NineSlice* panel(Parent parent, std::string_view picture, const PanelOptions& options)
{
    auto* made = orEmpty(engine::NineSlice::create(picture, options.size, options.insets, options.source), picture);
    // A default size means the picture's own size.
    made->setSize(options.size == Size{} ? made->pictureSize() : options.size);
    made->setVisible(options.visible);
    return add(parent, made, placementOf(options));
}

engine::NineSlice* cover(Node& parent, std::string_view picture, Rect insets, std::optional<int> z)
{
    return panel(parent, picture, {.size = parent.size(), .insets = insets, .at = kCentered, .z = z});
}

engine::Label* label(Parent parent, std::string_view text, const LabelOptions& options)
{
    engine::Label* made = nullptr;
    if (options.shadow) {
        made = CCLableWithStroke::create({}, options.size, options.color);
        made->setTextBox({options.box, options.align, options.verticalAlign});
    } else {
        made =
            engine::Label::create({}, options.size, options.color, {options.box, options.align, options.verticalAlign});
        made->setFont(GameComm::getFontName());
    }
    // Both kinds are created empty and get their text here, after font and box are set.
    made->setText(text);
    made->setVisible(options.visible);
    return add(parent, made, placementOf(options));
}

Node* fitWidth(Node* node, float width)
{
    // Only ever shrinks. A node 200 wide at scale 1 gets 0.5 for a width of 100, in height too; a
    // width of 0 or less means no limit.
    if (node && width > 0 && node->width() * node->scaleX() > width)
        node->setScale(width / node->width());
    return node;
}

CCRichText* richText(Parent parent, std::string_view markup, const RichTextOptions& options)
{
    auto* made = CCRichText::create(markup, options.box, options.spacing, GameComm::getFontName(), options.size,
                                    options.color, options.pictureScale);
    if (options.shadow)
        made->setShadow(true);
    return add(parent, made, placementOf(options));
}

void cornerFlowers(Node& parent)
{
    constexpr std::string_view kFlower = "commFrame/flower.png";
    sprite(parent, kFlower, {.anchor = kBottomLeft});
    sprite(parent, kFlower, {.flipX = true, .at = {parent.width(), 0}, .anchor = kBottomRight});
}

float lineUp(Parent parent, const std::vector<Node*>& nodes, Vec2 leftMiddle, float gap)
{
    // The end is kept apart from the next start, so the result has no trailing gap: from 10,
    // widths 30 and 20 with a gap of 5 end at 65. With no nodes it is the starting x.
    float left = leftMiddle.x;
    float end = left;
    for (Node* each : nodes) {
        if (!each)
            continue;
        if (parent.get() && each->parent() != parent.get())
            parent.get()->addChild(each);
        moveCornerTo(*each, {left, leftMiddle.y - each->box().height / 2});
        end = left + each->box().width;
        left = end + gap;
    }
    return end;
}

Node* stack(const std::vector<Node*>& nodes, float gap, float minHeight)
{
    // Starts one gap below zero because each node adds one: heights 30 and 20 with a gap of 5 give
    // 55. With no nodes the sum stays at -gap, which the 0 below corrects.
    Size size{0, -gap};
    for (const Node* each : nodes) {
        if (each)
            size = {std::max(size.width, each->box().width), size.height + each->box().height + gap};
    }
    size.height = std::max({size.height, minHeight, 0.0f});

    Node* container = node(nullptr, {.size = size});
    // Filling starts at the top, so extra height from minHeight remains at the bottom.
    float top = size.height;
    for (Node* each : nodes) {
        if (!each)
            continue;
        container->addChild(each);
        moveCornerTo(*each, {0, top - each->box().height});
        top -= each->box().height + gap;
    }
    return container;
}

} // namespace ui
