/*
 * Keeps what an item shows in step with whether it is selected and enabled. The base class records
 * the state and calls `showState`, which subclasses turn into a choice of picture, a text scale or
 * the state of a nested item. The ready-made kinds also take their size from what they show, so
 * changing the content changes the touch area.
 */
#include "engine/MenuItem.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace engine {
namespace {

constexpr float kLabelFontSize = 32;
constexpr float kPressedLabelScale = 1.2f;

Node* pictureOrNull(std::string_view path)
{
    return path.empty() ? nullptr : Sprite::create(path);
}

} // namespace

MenuItem::MenuItem(MenuCallback callback) : callback_(std::move(callback))
{
    setAnchor(kAnchorCenter);
    setPassesOpacity(true);
    setPassesColor(true);
}

void MenuItem::activate()
{
    // The callback may drop the last other reference to the item, so this one keeps it alive until
    // the call returns.
    const Ref<MenuItem> self = this;
    if (enabled_)
        callback_(*this);
}

void MenuItem::selected()
{
    selected_ = true;
    showState();
}

void MenuItem::unselected()
{
    selected_ = false;
    showState();
}

void MenuItem::setEnabled(bool enabled)
{
    if (std::exchange(enabled_, enabled) != enabled)
        showState();
}

MenuItemSprite::MenuItemSprite(Node* normal, Node* selected, Node* disabled, MenuCallback callback)
    : MenuItem(std::move(callback))
{
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback)
{
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback)
{
    return make<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image);
    // Without a normal picture the item keeps the size it had.
    if (image)
        setSize(image->size());
}

// One node may serve several states.
void MenuItemSprite::replaceImage(Ref<Node>& slot, Node* image)
{
    // The slot is changed first, so the test below sees only the remaining uses. If one node is
    // both normal and selected, replacing the selected one leaves it a child, because `normal_`
    // still holds it.
    const Ref<Node> old = std::exchange(slot, image);
    if (old != normal_ && old != selected_ && old != disabled_)
        removeChild(old);
    // A node that already serves another state is a child by now and must not be added twice.
    if (image && image->parent() != this) {
        image->setAnchor({});
        // Behind whatever is added to the item, also when the image is replaced later.
        addChild(image, -1);
    }
    // Named with its class because constructors come through here too; an override in a subclass
    // is not called.
    MenuItemSprite::showState();
}

void MenuItemSprite::showState()
{
    // Disabled wins over selected, so an item disabled while pressed shows its disabled picture.
    Node* shown = !isEnabled() ? disabled_ : isSelected() ? selected_ : normal_;
    if (!shown)
        shown = normal_;
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        // Compares nodes, not slots, so a node shared by two states gets the same answer both
        // times.
        if (image)
            image->setVisible(image == shown);
    }
}

MenuItemImage::MenuItemImage(std::string_view normal, std::string_view selected, std::string_view disabled,
                             MenuCallback callback)
    : MenuItemSprite(pictureOrNull(normal), pictureOrNull(selected), pictureOrNull(disabled), std::move(callback))
{
}

MenuItemImage* MenuItemImage::create(std::string_view normal, std::string_view selected, MenuCallback callback)
{
    return create(normal, selected, {}, std::move(callback));
}

MenuItemImage* MenuItemImage::create(std::string_view normal, std::string_view selected, std::string_view disabled,
                                     MenuCallback callback)
{
    return make<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

MenuItemLabel::MenuItemLabel(Label& label, MenuCallback callback) : MenuItem(std::move(callback)), label_(&label)
{
    // Centred, so that the swelling of a pressed label spreads evenly to all sides.
    label.setAnchor(kAnchorCenter);
    addChild(&label);
    fitLabel();
}

MenuItemLabel* MenuItemLabel::create(Label& label, MenuCallback callback)
{
    return make<MenuItemLabel>(label, std::move(callback));
}

MenuItemLabel* MenuItemLabel::create(std::string_view text, MenuCallback callback)
{
    return create(*Label::create(text, kLabelFontSize), std::move(callback));
}

void MenuItemLabel::setText(std::string_view text)
{
    label_->setText(text);
    fitLabel();
}

void MenuItemLabel::fitLabel()
{
    // The size goes first, since the label is then placed at the centre of the resized item.
    setSize(label_->size());
    label_->setPosition(center());
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Disabling twice would otherwise save grey as the enabled colour, and enabling could no
    // longer bring back the real one.
    if (enabled == isEnabled())
        return;
    if (!enabled)
        enabledColor_ = label_->color();
    label_->setColor(enabled ? enabledColor_ : kGray);
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::showState()
{
    label_->setScale(isSelected() && isEnabled() ? kPressedLabelScale : 1);
}

MenuItemToggle::MenuItemToggle(const std::vector<MenuItem*>& items, MenuCallback callback)
    : MenuItem(std::move(callback))
{
    for (MenuItem* item : items)
        addItem(item);
}

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, MenuCallback callback)
{
    return make<MenuItemToggle>(items, std::move(callback));
}

void MenuItemToggle::addItem(MenuItem* item)
{
    if (!item)
        return;
    items_.emplace_back(item);
    // The first item is shown at once; later ones wait in the list until their index is chosen.
    if (items_.size() == 1)
        setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(int index)
{
    if (index < 0 || index >= std::ssize(items_))
        return;
    // Must come before `index_` changes, because `selectedItem()` reads it. The list still holds a
    // reference to the removed item, so it can be shown again.
    removeChild(selectedItem(), false);
    index_ = index;

    MenuItem* item = add(selectedItem(), -1);
    setSize(item->size());
    item->setPosition(center());
    // Items out of view are not kept up to date, so the new one takes over the toggle's state
    // here.
    MenuItemToggle::showState();
}

void MenuItemToggle::activate()
{
    // Wraps around: with three items, index 2 leads to 3 % 3 = 0. A disabled toggle neither steps
    // nor calls back; an empty one does not step but still calls back.
    if (isEnabled() && !items_.empty())
        setSelectedIndex((index_ + 1) % std::ssize(items_));
    MenuItem::activate();
}

void MenuItemToggle::showState()
{
    // Null until the first item has been added.
    MenuItem* item = selectedItem();
    if (!item)
        return;
    item->setEnabled(isEnabled());
    if (isSelected())
        item->selected();
    else
        item->unselected();
}

} // namespace engine
