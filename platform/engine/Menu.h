#pragma once

// A layer that lets the player tap the menu items among its children. The selection follows the finger; a release
// unselects the item and then activates it. A new menu sits at the window's centre and swallows what it takes. Until it
// is given a priority of its own it listens at the one its nearest ancestor offers, or else at `kMenuPriority`.

#include "engine/Layer.h"
#include "engine/MenuItem.h"

#include <vector>

namespace engine {

constexpr int kMenuPriority = -128;

class Menu : public Layer {
public:
    explicit Menu(const std::vector<MenuItem*>& items = {});
    static Menu* create(const std::vector<MenuItem*>& items = {}) { return make<Menu>(items); }

    // A disabled menu takes no touches, but keeps its place among the listeners.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The first visible and enabled item under the touch; none where a scroll view around the menu hides the touch.
    MenuItem* itemForTouch(const Touch& touch) const;

    // The item that the touch selected; null once that item has left the menu. Setting it changes no item's looks.
    MenuItem* pressedItem() const;
    void setPressedItem(MenuItem* item) { pressed_ = item; }

    bool ccTouchBegan(const Touch& touch) override;
    // Only on an item.
    bool mayTakeTouchAt(Vec2 world) const override;
    void ccTouchMoved(const Touch& touch) override;
    void ccTouchEnded(const Touch& touch) override;
    void ccTouchCancelled(const Touch& touch) override;
    void setTouchEnabled(bool enabled) override;
    void onExit() override;

protected:
    // True from a touch that the menu took until its end; no other touch is taken meanwhile. An override of
    // `ccTouchEnded` that does not call the base calls `stopTracking`.
    bool isTracking() const { return tracking_; }
    void stopTracking() { tracking_ = false; }

private:
    void moveSelectionTo(MenuItem* item);
    void abandonTouch();

    WeakRef<MenuItem> pressed_;
    bool tracking_ = false;
    bool enabled_ = true;
};

} // namespace engine
