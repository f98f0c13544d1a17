/*
 * Turns touches and menu selections into lasting state. A selected tab reaches its siblings
 * through their common parent, the knob converts the finger's place into a ratio and reports it,
 * and the long-press button counts time in its frame update. The last two depend on being cleaned
 * up when they leave the scene, where they stop listening or updating.
 */
#include "ControlExt/SpecialButtons.h"

#include "ControlExt/ui/Modal.h"

#include <cmath>

using engine::Touch;

namespace {

constexpr float kLongPressSeconds = 0.5f;

} // namespace

CCSelectedBtn::CCSelectedBtn(Node* normal, Node* selected, engine::MenuCallback callback, bool restacks)
    : MenuItemSprite(normal, selected, nullptr, std::move(callback)), restacks_(restacks)
{
}

CCSelectedBtn* CCSelectedBtn::create(Node* normal, Node* selected, engine::MenuCallback callback, float offset,
                                     bool restacks)
{
    auto* tab = engine::make<CCSelectedBtn>(normal, selected, std::move(callback), restacks);
    if (selected)
        selected->setX(selected->x() - offset);
    return tab;
}

// Calls the base class directly, because this class's own unselected does nothing and would leave
// the tab lit.
void CCSelectedBtn::setbSelected(bool selected)
{
    if (selected)
        MenuItemSprite::selected();
    else
        MenuItemSprite::unselected();
}

void CCSelectedBtn::selected()
{
    setbSelected(true);
    if (!parent())
        return;
    if (restacks_ && normalImage() && selectedImage())
        restack();
    // Siblings are changed through setbSelected, not selected, which would make each of them
    // deselect the others in turn. A tab with the same tag is left as it is.
    for (const auto& sibling : parent()->children()) {
        if (auto* tab = dynamic_cast<CCSelectedBtn*>(sibling.get()); tab && tab->tag() != tag())
            tab->setbSelected(false);
    }
}

void CCSelectedBtn::restack() const
{
    // In a menu 300 high, with a selected image of 60 and a normal one of 40, a selected first tab
    // stands at 300 and the next two at 240 and 200. The heights come from this tab's images for
    // every child, and the caller has checked that both exist.
    float y = std::trunc(parent()->height());
    for (const auto& tab : parent()->children()) {
        const float height = std::trunc((tab->tag() == tag() ? selectedImage() : normalImage())->height());
        tab->setPosition({0, y});
        tab->setSize({tab->width(), height});
        y -= height;
    }
}

CCMoveButton* CCMoveButton::create(int level, std::string_view picture, engine::Callback<CCMoveButton> onMove)
{
    auto* knob = engine::make<CCMoveButton>(level, std::move(onMove));
    knob->setPicture(picture);
    return knob;
}

void CCMoveButton::onEnter()
{
    listenForTouches(ui::levelPriority(level_), true);
    Sprite::onEnter();
}

void CCMoveButton::onExit()
{
    stopListeningForTouches();
    Sprite::onExit();
}

bool CCMoveButton::ccTouchBegan(const Touch& touch)
{
    if (!containsWorldPoint(touch.location))
        return false;
    startPosition_ = position();
    touchAnchor_ = toWorld(center());
    return true;
}

void CCMoveButton::ccTouchMoved(const Touch& touch)
{
    // Without a parent the width is 0, which also rules out dividing by it below. Beyond either
    // end the knob and its ratio stay as they were and nothing is reported.
    const engine::Rect track = parent() ? parent()->worldBox() : engine::Rect{};
    if (track.width <= 0 || touch.location.x < track.x || touch.location.x > track.right())
        return;
    // A finger at 150 on a track from 100 to 300 gives 0.25. It is stored before the callback,
    // which can then read it.
    ratio_ = (touch.location.x - track.x) / track.width;
    // Measured from the knob's centre at the first touch, so the centre moves under the finger
    // wherever the knob was grabbed.
    setX(startPosition_.x + touch.location.x - touchAnchor_.x);
    onMove_(*this);
}

CCControlButtonLongPress* CCControlButtonLongPress::create(Node* background)
{
    return engine::make<CCControlButtonLongPress>(background);
}

void CCControlButtonLongPress::stopUpdate()
{
    heldSeconds_ = 0;
    longPress_ = false;
    unscheduleUpdate();
}

bool CCControlButtonLongPress::ccTouchBegan(const Touch& touch)
{
    if (!ControlButton::ccTouchBegan(touch))
        return false;
    // Clears the time and the flag of an earlier press before counting begins.
    stopUpdate();
    scheduleUpdate();
    return true;
}

void CCControlButtonLongPress::ccTouchMoved(const Touch& touch)
{
    ControlButton::ccTouchMoved(touch);
    stopUpdate();
}

void CCControlButtonLongPress::ccTouchEnded(const Touch& touch)
{
    // The tap's handler may let go of this button, while stopUpdate still writes to it afterwards.
    engine::keepForFrame(this);
    ControlButton::ccTouchEnded(touch);
    // Comes after the base class, because stopUpdate clears the flag that the tap's handler may
    // ask for.
    stopUpdate();
}

void CCControlButtonLongPress::ccTouchCancelled(const Touch& touch)
{
    ControlButton::ccTouchCancelled(touch);
    stopUpdate();
}

void CCControlButtonLongPress::update(float seconds)
{
    heldSeconds_ += seconds;
    // The time is not reset on reaching the limit, so each later update invokes the delegate
    // again.
    if (heldSeconds_ < kLongPressSeconds)
        return;
    longPress_ = true;
    if (delegate_)
        delegate_->Invoke(nullptr);
}

void CCControlButtonLongPress::onExit()
{
    stopUpdate();
    ControlButton::onExit();
}
