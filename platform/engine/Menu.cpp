/*
 * Follows one touch at a time, from the item it lands on to the item it is released over. Moves
 * shift the selection between items, and release, cancel, disabling touches and leaving the stage
 * all clear it the same way.
 */
#include "engine/Menu.h"

#include "engine/ScrollView.h"

namespace engine {

Menu::Menu(const std::vector<MenuItem*>& items)
{
    setPosition(center());
    setPassesOpacity(true);
    setPassesColor(true);
    takeOfferedTouchPriority(kMenuPriority);
    Layer::setTouchEnabled(true);
    for (MenuItem* item : items)
        addChild(item);
}

MenuItem* Menu::itemForTouch(const Touch& touch) const
{
    if (hiddenByScrollViews(*this, touch.location))
        return nullptr;
    for (const auto& child : sortedChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch.location))
            return item;
    }
    return nullptr;
}

MenuItem* Menu::pressedItem() const
{
    // An item moved to another parent counts as gone, even though it still exists.
    return pressed_ && pressed_->parent() == this ? pressed_.get() : nullptr;
}

bool Menu::ccTouchBegan(const Touch& touch)
{
    if (tracking_ || !enabled_ || !isShown())
        return false;
    // Holds the item while its `selected()` runs, which may be an override.
    const Ref<MenuItem> item = itemForTouch(touch);
    if (!item)
        return false;

    tracking_ = true;
    pressed_ = item.get();
    item->selected();
    return true;
}

bool Menu::mayTakeTouchAt(Vec2 world) const
{
    // The same conditions as in `ccTouchBegan`, without side effects; the two must change
    // together.
    return !tracking_ && enabled_ && isShown() && itemForTouch(Touch{.location = world});
}

void Menu::ccTouchMoved(const Touch& touch)
{
    moveSelectionTo(itemForTouch(touch));
}

void Menu::ccTouchEnded(const Touch&)
{
    // Read before the touch is abandoned, which clears it. The callback runs last, when the menu
    // is already free for another touch.
    const Ref<MenuItem> item = pressedItem();
    abandonTouch();
    if (item)
        item->activate();
}

void Menu::ccTouchCancelled(const Touch&)
{
    abandonTouch();
}

void Menu::setTouchEnabled(bool enabled)
{
    if (!enabled && tracking_)
        abandonTouch();
    Layer::setTouchEnabled(enabled);
}

void Menu::onExit()
{
    if (tracking_)
        abandonTouch();
    Layer::onExit();
}

void Menu::moveSelectionTo(MenuItem* item)
{
    const Ref<MenuItem> previous = pressedItem();
    const Ref<MenuItem> next = item;
    if (previous == next)
        return;
    // Set before the items are told, so that `pressedItem()` already gives the new answer inside
    // their overrides.
    pressed_ = item;
    if (previous)
        previous->unselected();
    if (next)
        next->selected();
}

void Menu::abandonTouch()
{
    tracking_ = false;
    moveSelectionTo(nullptr);
}

} // namespace engine
