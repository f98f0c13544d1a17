// A button that opens and closes a list of menu items.
#pragma once

#include "engine/Layer.h"
#include "engine/MenuItem.h"

#include <string_view>

class CCMenuSimpleWithClip;

enum class DropDownMenuDirection { Up = 0, Down = 1 };

class CCDropDownMenu : public engine::Layer {
public:
    using ToggleCallback = engine::Callback<CCDropDownMenu>;

    // Null without a normal node.
    static CCDropDownMenu* create(int level, Node* normal, Node* selected, ToggleCallback onToggle = {});

    // Down at first. It holds for the items and the background that are added afterwards.
    void setDirection(DropDownMenuDirection direction) { direction_ = direction; }
    void addListItem(engine::MenuItem* item, std::optional<int> tag = {});
    void addListBg(engine::Size size, std::string_view picture);
    int itemCount() const { return itemCount_; }
    Node* getItemByTag(int tag) const;

    bool isListOpen() const { return open_; }
    // Without a sound or a callback. False when the list was closed.
    bool hideList();
    // As a tap on the button.
    void active() { button_->activate(); }
    // The button's handler: toggles the list.
    void setListVisible();

private:
    bool initSelf(int level, Node* normal, Node* selected, ToggleCallback onToggle);
    void setOpen(bool open);

    ToggleCallback onToggle_;
    engine::MenuItem* button_ = nullptr;
    DropDownMenuDirection direction_ = DropDownMenuDirection::Down;
    bool open_ = false;
    engine::Ref<CCMenuSimpleWithClip> list_;
    Node* listBackground_ = nullptr;
    int itemCount_ = 0;
};
