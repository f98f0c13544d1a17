/*
 * A button that turns touches into state changes and callbacks. Touch handlers set the highlight,
 * state() derives one state from three flags, and showState() makes the matching background
 * visible and hides the others. Changes of background, title or size go through layOut(), which
 * stretches all backgrounds to the button and centres the title. Callbacks leave through send().
 */
#include "engine/ControlButton.h"

#include "engine/Label.h"
#include "engine/ScrollView.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kZoom = 1.1f;
constexpr Size kTitleMargins{16, 4};
constexpr int kBackgroundZ = -2;
constexpr int kTitleZ = -1;

} // namespace

ControlButton::ControlButton(Node* background, Label* title)
{
    setPlacedByCorner(false);
    setPassesOpacity(true);
    Layer::setTouchEnabled(true);
    setBackground(State::Normal, background);
    setTitle(title);
}

ControlButton* ControlButton::create(Node* background, Label* title)
{
    return make<ControlButton>(background, title);
}

Node* ControlButton::background(State state) const
{
    Node* own = backgrounds_[static_cast<int>(state)];
    return own ? own : backgrounds_[static_cast<int>(State::Normal)].get();
}

// One node may serve several states.
void ControlButton::setBackground(State state, Node* background)
{
    // The Ref keeps the old node alive through the count and the removal. It stays a child while
    // another state still uses it.
    const Ref<Node> old = std::exchange(backgrounds_[static_cast<int>(state)], background);
    if (std::ranges::count(backgrounds_, old.get(), &Ref<Node>::get) == 0)
        removeChild(old);
    // Recorded before layOut() stretches the node, since afterwards its own size would be the
    // button's.
    if (state == State::Normal)
        backgroundSize_ = background ? background->size() : Size{};
    addChild(background, kBackgroundZ);
    layOut();
    showState();
}

void ControlButton::setTitle(Label* title)
{
    removeChild(std::exchange(title_, title));
    addChild(title, kTitleZ);
    layOut();
}

void ControlButton::setSize(Size size)
{
    preferredSize_ = size;
    layOut();
}

Size ControlButton::naturalSize() const
{
    // A 60 by 30 background with an 80 by 20 title gives 96 by 30: the title needs 96 by 24 with
    // its margins.
    const Size forTitle = title_ ? title_->size() + kTitleMargins : Size{};
    return {std::max(backgroundSize_.width, forTitle.width), std::max(backgroundSize_.height, forTitle.height)};
}

void ControlButton::layOut()
{
    // Calls the base version, because this class's setSize() would record a preferred size and
    // call layOut() again.
    Layer::setSize(preferredSize_.value_or(naturalSize()));
    for (Node* background : backgrounds_) {
        if (!background)
            continue;
        background->setSize(size());
        background->setAnchor({});
        background->setPosition({});
    }
    if (title_) {
        title_->setAnchor(kAnchorCenter);
        title_->setPosition(center());
    }
}

void ControlButton::showState()
{
    const Node* shown = background(state());
    for (Node* background : backgrounds_) {
        // Compares nodes, not states, so a background shared by several states stays visible in
        // each of them.
        if (background)
            background->setVisible(background == shown);
    }
}

ControlButton::State ControlButton::state() const
{
    // Disabled wins over highlighted, and highlighted over selected.
    if (!enabled_)
        return State::Disabled;
    if (highlighted_)
        return State::Highlighted;
    return selected_ ? State::Selected : State::Normal;
}

void ControlButton::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // Disabling also ends a press. The call is needed even without one, as it refreshes the
    // background.
    setHighlighted(highlighted_ && enabled);
}

void ControlButton::setSelected(bool selected)
{
    selected_ = selected;
    showState();
}

void ControlButton::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    // The saved scale exists only while the button is swollen, so repeated calls do not add up:
    // scale 1 becomes 1.1 and not 1.21. Releasing puts back the saved scale, which drops any scale
    // set during the press.
    if (highlighted && zooms_ && !scaleBeforeZoom_) {
        scaleBeforeZoom_ = {scaleX(), scaleY()};
        setScale(scaleX() * kZoom, scaleY() * kZoom);
    } else if (!highlighted && scaleBeforeZoom_) {
        setScale(scaleBeforeZoom_->x, scaleBeforeZoom_->y);
        scaleBeforeZoom_.reset();
    }
    showState();
}

void ControlButton::on(Event event, Callback<ControlButton> callback)
{
    callbacks_[static_cast<int>(event)] = std::move(callback);
}

void ControlButton::send(Event event)
{
    // Keeps the button alive if its callback drops the last other reference to it.
    const Ref<ControlButton> self = this;
    if (enabled_)
        callbacks_[static_cast<int>(event)](*this);
}

bool ControlButton::mayTakeTouchAt(Vec2 world) const
{
    return enabled_ && isShown() && containsWorldPoint(world) && !hiddenByScrollViews(*this, world);
}

bool ControlButton::ccTouchBegan(const Touch& touch)
{
    if (!enabled_ || !isShown() || !containsWorldPoint(touch.location) || hiddenByScrollViews(*this, touch.location))
        return false;
    setHighlighted(true);
    send(Event::TouchDown);
    return true;
}

void ControlButton::ccTouchMoved(const Touch& touch)
{
    // Sliding off the button ends the highlight, and sliding back restores it.
    setHighlighted(enabled_ && containsWorldPoint(touch.location));
}

void ControlButton::ccTouchEnded(const Touch& touch)
{
    // Tested before the highlight ends, while the button may still be swollen, so the area is the
    // one the user sees. The callback then runs with the scale already restored.
    const bool inside = containsWorldPoint(touch.location);
    setHighlighted(false);
    send(inside ? Event::TouchUpInside : Event::TouchUpOutside);
}

void ControlButton::ccTouchCancelled(const Touch&)
{
    setHighlighted(false);
}

void ControlButton::setTouchEnabled(bool enabled)
{
    setHighlighted(highlighted_ && enabled);
    Layer::setTouchEnabled(enabled);
}

void ControlButton::onExit()
{
    // A button that leaves in the middle of a press would otherwise keep its swollen scale.
    setHighlighted(false);
    Layer::onExit();
}

} // namespace engine
