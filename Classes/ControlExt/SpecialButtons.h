// Buttons with a behaviour of their own: a tab, a slider's knob and a button that repeats while it is held.
#pragma once

#include "engine/ControlButton.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "gamebase/GameDelegate.h"

#include <string_view>

// Stays selected, and deselects the tabs of other tags in its menu.
class CCSelectedBtn : public engine::MenuItemSprite {
public:
    CCSelectedBtn(Node* normal, Node* selected, engine::MenuCallback callback, bool restacks);
    // The selected image lies `offset` further left. With `restacks` a selection lays the tabs out from the menu's top.
    static CCSelectedBtn* create(Node* normal, Node* selected, engine::MenuCallback callback, float offset,
                                 bool restacks);

    void setbSelected(bool selected);
    void selected() override;
    void unselected() override {}

private:
    void restack() const;

    bool restacks_;
};

// A knob that is dragged sideways across its parent.
class CCMoveButton : public engine::Sprite {
public:
    CCMoveButton(int level, engine::Callback<CCMoveButton> onMove) : onMove_(std::move(onMove)), level_(level) {}
    static CCMoveButton* create(int level, std::string_view picture, engine::Callback<CCMoveButton> onMove);

    // Where the finger last was across the parent, from 0 to 1.
    float ratio() const { return ratio_; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;

private:
    engine::Vec2 startPosition_;
    engine::Vec2 touchAnchor_;
    engine::Callback<CCMoveButton> onMove_;
    float ratio_ = 0;
    int level_;
};

// Held for half a second, it invokes its delegate in every frame until the finger moves or lifts.
class CCControlButtonLongPress : public engine::ControlButton {
public:
    using ControlButton::ControlButton;
    static CCControlButtonLongPress* create(Node* background);

    void setDelegate(DelegatePtr delegate) { delegate_ = std::move(delegate); }
    // Still true during the tap that ends a long press.
    bool isLongPress() const { return longPress_; }
    void stopUpdate();

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;
    void ccTouchCancelled(const engine::Touch& touch) override;
    void update(float seconds) override;
    void onExit() override;

private:
    bool longPress_ = false;
    DelegatePtr delegate_;
    float heldSeconds_ = 0;
};
