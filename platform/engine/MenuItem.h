#pragma once

// The things that a Menu lets the player tap. An item is anchored at its centre, its size is its touch area, and it
// passes its colour and opacity on to what it shows.

#include "engine/Callback.h"
#include "engine/Node.h"

#include <string_view>
#include <vector>

namespace engine {

class Label;
class MenuItem;

using MenuCallback = Callback<MenuItem>;

// Shows nothing itself: give it a size and children.
class MenuItem : public Node {
public:
    explicit MenuItem(MenuCallback callback = {});
    static MenuItem* create(MenuCallback callback = {}) { return make<MenuItem>(std::move(callback)); }

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    // Calls the callback unless the item is disabled. Works off stage too.
    virtual void activate();

    bool isSelected() const { return selected_; }
    virtual void selected();
    virtual void unselected();

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);

protected:
    // Brings the looks in line with `isSelected` and `isEnabled`.
    virtual void showState() {}

private:
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// Shows one node for each state, from its lower-left corner, and is as large as the normal one. A state without a
// node shows the normal one.
class MenuItemSprite : public MenuItem {
public:
    MenuItemSprite(Node* normal, Node* selected, Node* disabled, MenuCallback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

    Node* normalImage() const { return normal_; }
    Node* selectedImage() const { return selected_; }
    Node* disabledImage() const { return disabled_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image) { replaceImage(selected_, image); }
    void setDisabledImage(Node* image) { replaceImage(disabled_, image); }

protected:
    void showState() override;

private:
    void replaceImage(Ref<Node>& slot, Node* image);

    Ref<Node> normal_;
    Ref<Node> selected_;
    Ref<Node> disabled_;
};

// Made from picture files. An empty path, like a missing file, leaves that state without a picture.
class MenuItemImage : public MenuItemSprite {
public:
    MenuItemImage(std::string_view normal, std::string_view selected, std::string_view disabled,
                  MenuCallback callback = {});
    static MenuItemImage* create(std::string_view normal, std::string_view selected, MenuCallback callback = {});
    static MenuItemImage* create(std::string_view normal, std::string_view selected, std::string_view disabled,
                                 MenuCallback callback);
};

// A text that swells while it is pressed and is grey while it is disabled.
class MenuItemLabel : public MenuItem {
public:
    MenuItemLabel(Label& label, MenuCallback callback = {});
    static MenuItemLabel* create(Label& label, MenuCallback callback = {});
    // In the default font.
    static MenuItemLabel* create(std::string_view text, MenuCallback callback = {});

    Label& label() const { return *label_; }
    // Also resizes the item.
    void setText(std::string_view text);
    void setEnabled(bool enabled) override;

protected:
    void showState() override;

private:
    void fitLabel();

    Ref<Label> label_;
    Color enabledColor_;
};

// Shows one of several items, takes its size, and goes on to the next before each call of its callback.
class MenuItemToggle : public MenuItem {
public:
    explicit MenuItemToggle(const std::vector<MenuItem*>& items, MenuCallback callback = {});
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, MenuCallback callback = {});

    void addItem(MenuItem* item);
    int selectedIndex() const { return index_; }
    // Calls nothing. An index that names no item is ignored.
    void setSelectedIndex(int index);
    MenuItem* selectedItem() const { return items_.empty() ? nullptr : items_[index_].get(); }

    void activate() override;

protected:
    void showState() override;

private:
    std::vector<Ref<MenuItem>> items_;
    int index_ = 0;
};

} // namespace engine
