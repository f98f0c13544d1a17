#pragma once

// The game's menus and menu items. The menus differ in when they take a touch, when a drag cancels the click, and
// whether the tapped item stays highlighted; the items differ in how they show that they are selected.

#include "engine/Array.h"
#include "engine/Menu.h"
#include "gamebase/GameDelegate.h"

#include <functional>
#include <string_view>

// What the menus below share. None of them unselects the pressed item by itself when the finger lifts.
class CCMenuExt : public engine::Menu {
public:
    // Highlights the item in place of the one before, as a click would, but does not activate it. Null selects none.
    virtual void select(engine::MenuItem* item);
    void ccTouchEnded(const engine::Touch& touch) final;

protected:
    // The finger has lifted from this item.
    virtual void liftFrom(engine::MenuItem& item) = 0;
    virtual void willLift() {}

    // Takes the touch as the engine's menu does, with the moved flag cleared.
    bool beginPress(const engine::Touch& touch);
    // How far the finger is from where it began, along the axis where that is most.
    static float slideOf(const engine::Touch& touch);

    bool moved_ = false;
};

// A menu whose clicked item, the kept item, stays highlighted like a radio button.
class CCMenuKeeping : public CCMenuExt {
public:
    // On at first.
    void setKeepSelection(bool keep) { keepSelection_ = keep; }
    // Whether the kept item may be clicked again.
    void isClickRepeat(bool allow) { allowReclick_ = allow; }

    engine::MenuItem* keptItem() const;
    // Makes it the pressed and the kept item, and changes no item's looks.
    void SetSelectItem(engine::MenuItem* item);
    engine::MenuItem* getSelectItem() const { return pressedItem(); }
    void select(engine::MenuItem* item) override;
    void removeAllChildren(bool cleanUp = true) override;
    void removeAllChildrenWithCleanup(bool cleanUp) { removeAllChildren(cleanUp); }

protected:
    explicit CCMenuKeeping(bool allowReclick) : allowReclick_(allowReclick) {}

    bool refusesReclick(const engine::Touch& touch) const;
    void click(engine::MenuItem& item, bool activates);

private:
    engine::WeakRef<engine::MenuItem> kept_;
    bool keepSelection_ = true;
    bool allowReclick_;
};

// Takes touches only inside its own size, and inside its clip node if it has one. Re-click is off at first.
class CCMenuSimple : public CCMenuKeeping {
public:
    CCMenuSimple() : CCMenuKeeping(false) {}
    static CCMenuSimple* create() { return engine::make<CCMenuSimple>(); }

    void setClipNode(engine::Node* node) { clipNode_ = node; }
    // Enables long presses. The delegate takes a MenuItem*: the held item in every frame from 0.4 s on, and null when a
    // press begins or ends. An item that was held that long is not activated.
    void setLongPress(DelegatePtr delegate);
    void stopUpdate();

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchCancelled(const engine::Touch& touch) override;
    void update(float seconds) override;
    void onExit() override;

private:
    void willLift() override;
    void liftFrom(engine::MenuItem& item) override;

    engine::WeakRef<engine::Node> clipNode_;
    DelegatePtr longPress_;
    float holdTime_ = 0;
    bool longPressFired_ = false;
    bool releasedAfterLongPress_ = false;
};

// With the clip flag set it takes touches only inside its scroll view. Re-click is on at first.
class CCMenuSimpleWithClip : public CCMenuKeeping {
public:
    CCMenuSimpleWithClip() : CCMenuKeeping(true) {}
    static CCMenuSimpleWithClip* create() { return engine::make<CCMenuSimpleWithClip>(); }
    static CCMenuSimpleWithClip* createWithArray(const std::vector<engine::MenuItem*>& items);
    // The menu items of the array; other objects are left out.
    static CCMenuSimpleWithClip* createWithArray(const engine::Array* items);

    void setClipNode(engine::Node* scrollView) { clipNode_ = scrollView; }
    void setInScrollView(bool clips = true) { clips_ = clips; }

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;

private:
    void liftFrom(engine::MenuItem& item) override;

    engine::WeakRef<engine::Node> clipNode_;
    bool clips_ = false;
};

// Plain buttons that take touches only inside the clip node, and none without one.
class CCMenuClip : public CCMenuExt {
public:
    static CCMenuClip* create() { return engine::make<CCMenuClip>(); }

    void setClipNode(engine::Node* node) { clipNode_ = node; }
    // Whether the clicked item is remembered as the pressed one. On at first.
    void setKeepSelection(bool keep) { keepSelection_ = keep; }
    void unSelectItem() { select(nullptr); }

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;

private:
    void liftFrom(engine::MenuItem& item) override;

    engine::WeakRef<engine::Node> clipNode_;
    bool keepSelection_ = true;
};

// A menu whose selection follows the finger and stays where it lifts, and that reports the item which loses it.
class CCMenuSelecting : public CCMenuExt {
public:
    void setDeselectCallback(engine::MenuCallback callback) { onDeselect_ = std::move(callback); }
    void ClearSelectItem();

protected:
    bool beginSelecting(const engine::Touch& touch);
    void liftFrom(engine::MenuItem& item) override { item.activate(); }

private:
    engine::MenuCallback onDeselect_;
};

class CCMenuSelectEffect : public CCMenuSelecting {
public:
    static CCMenuSelectEffect* create() { return engine::make<CCMenuSelectEffect>(); }

    // On at first.
    void setRefuseReselect(bool refuse) { refuseReselect_ = refuse; }
    void removeAllChildren(bool cleanUp = true) override;
    void removeAllChildrenWithCleanup(bool cleanUp) { removeAllChildren(cleanUp); }

    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    bool refuseReselect_ = true;
};

// Lies in a scroll view (or is its container), is served just after it, and takes touches only inside its view.
class CCMenuInScrollView : public CCMenuSelecting {
public:
    static CCMenuInScrollView* create() { return engine::make<CCMenuInScrollView>(); }

    bool ccTouchBegan(const engine::Touch& touch) override;

protected:
    void registerForTouches() override;
};

// The same, except that a drag cancels the click.
class CCMenuInScrollViewExt : public CCMenuInScrollView {
public:
    static CCMenuInScrollViewExt* create() { return engine::make<CCMenuInScrollViewExt>(); }

    void ccTouchMoved(const engine::Touch& touch) override;

private:
    void liftFrom(engine::MenuItem& item) override;
};

// The child by which an item shows that it is selected.
constexpr int kSelectionMarkTag = 55555;
constexpr int kSelectEffectTag = 12010;

// Shows a picture of its own while selected, or else a frame around it.
class CCMenuItemSimple : public engine::MenuItem {
public:
    using MenuItem::MenuItem;
    static CCMenuItemSimple* create(engine::MenuCallback callback = {});
    static CCMenuItemSimple* create(engine::MenuCallback callback, std::string_view picture, engine::Size size);
    bool initSelf(std::string_view picture, engine::Size size);

    void selected() override;
    void unselected() override;

private:
    engine::Ref<engine::Node> picture_;
};

// These two carry a button effect while selected.
class CCMenuItemWithParticles : public engine::MenuItem {
public:
    CCMenuItemWithParticles(engine::MenuCallback callback, engine::Rect effectRect);
    static CCMenuItemWithParticles* create(engine::MenuCallback callback, engine::Rect effectRect);

    void selected() override;
    void unselected() override;

private:
    engine::Rect effectRect_;
};

class CCMenuItemSpriteWithParticles : public engine::MenuItemSprite {
public:
    CCMenuItemSpriteWithParticles(Node* normal, Node* selected, Node* disabled, engine::MenuCallback callback,
                                  engine::Rect effectRect);
    static CCMenuItemSpriteWithParticles* create(Node* normal, Node* selected, Node* disabled,
                                                 engine::MenuCallback callback, engine::Rect effectRect);

    void selected() override;
    void unselected() override;

private:
    engine::Rect effectRect_;
};

// Shows a node of the caller's while selected.
class CCMenuItemImageWithSelectEff : public engine::MenuItemImage {
public:
    using MenuItemImage::MenuItemImage;
    static CCMenuItemImageWithSelectEff* create(std::string_view normal, std::string_view selected,
                                                std::string_view disabled, engine::MenuCallback callback);

    void setSelectEff(Node* effect, int z, engine::Vec2 position = {});

    void selected() override;
    void unselected() override;

private:
    engine::Ref<Node> effect_;
    int effectZ_ = 0;
    engine::Vec2 effectPosition_;
};
