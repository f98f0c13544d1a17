/*
 * Builds a button and a list menu as children and keeps them in one open or closed state. Every
 * change of that state goes through setOpen, which carries it to the list and to the background if
 * there is one. A tap on the button runs setListVisible, which also reports to the callback. Items
 * are placed one by one from a running count and are not laid out again later.
 */
#include "ControlExt/CCDropDownMenu.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Modal.h"

CCDropDownMenu* CCDropDownMenu::create(int level, Node* normal, Node* selected, ToggleCallback onToggle)
{
    auto* control = engine::make<CCDropDownMenu>();
    return control->initSelf(level, normal, selected, std::move(onToggle)) ? control : nullptr;
}

bool CCDropDownMenu::initSelf(int level, Node* normal, Node* selected, ToggleCallback onToggle)
{
    if (!normal)
        return false;
    onToggle_ = std::move(onToggle);
    setSize(normal->size());

    const int priority = ui::levelPriority(level);
    button_ = engine::MenuItemSprite::create(normal, selected, [this] { setListVisible(); });
    ui::add(ui::menu(this, {.size = size(), .priority = priority}), button_, {.at = ui::kCentered});
    list_ = ui::menu<CCMenuSimpleWithClip>(this, {.priority = priority});
    setOpen(false);
    return true;
}

void CCDropDownMenu::addListItem(engine::MenuItem* item, std::optional<int> tag)
{
    if (!item)
        return;
    const bool down = direction_ == DropDownMenuDirection::Down;
    ++itemCount_;
    // Going down, the rows are -1, -2 and so on, so items 40 high stand at -40 and -80. Going up
    // they are 0 and 1, at 0 and 40 above the button's top edge.
    const auto row = static_cast<float>(down ? -itemCount_ : itemCount_ - 1);
    ui::add(list_, item, {.tag = tag, .at = {item->width() / 2, row * item->height()}, .anchor = ui::kBottom});
    list_->setPosition({(width() - item->width()) / 2, down ? 0 : button_->height()});
}

void CCDropDownMenu::addListBg(engine::Size size, std::string_view picture)
{
    removeChild(listBackground_);
    const float y = direction_ == DropDownMenuDirection::Down ? -size.height / 2 : button_->height() + size.height / 2;
    listBackground_ = ui::panel(this, picture, {.size = size, .visible = open_, .at = {width() / 2, y}, .z = -1});
}

engine::Node* CCDropDownMenu::getItemByTag(int tag) const
{
    return list_->childByTag(tag);
}

bool CCDropDownMenu::hideList()
{
    const bool wasOpen = open_;
    setOpen(false);
    return wasOpen;
}

void CCDropDownMenu::setListVisible()
{
    ui::play(ui::Sound::Click);
    // Toggled before the callback, so that the handler reads the new state from isListOpen().
    setOpen(!open_);
    onToggle_(*this);
}

void CCDropDownMenu::setOpen(bool open)
{
    open_ = open;
    list_->setVisible(open);
    if (listBackground_)
        listBackground_->setVisible(open);
}
