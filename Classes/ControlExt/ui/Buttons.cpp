/*
 * Turns option structs into menu items, control buttons and rows of tabs, and lets code choose or
 * fire a tab. A tap handler given to a builder is wrapped so that the sound plays before it runs,
 * and one file-wide pointer lets activateTab mute that wrapper for a single item. Tabs come from
 * the same builder as single menu buttons; their captions then go on the item, on its faces, in a
 * box or down the side.
 */
#include "ControlExt/ui/Buttons.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/WordBreaks.h"
#include "ControlExt/ui/Basics.h"
#include "engine/Utf8.h"
#include "gamebase/VXGameAudioManager.h"

namespace ui {
namespace {

using engine::ControlButton;
using engine::MenuItem;
using engine::Node;

// The item that is being activated from code without its sound.
const Node* silenced = nullptr;

template <class Button>
engine::Callback<Button> sounding(Sound sound, engine::Callback<Button> onTap)
{
    // The sound and the handler are kept by value, so the options may be gone by the time of a
    // tap. Comparing addresses mutes one item only: another button fired from the silenced one's
    // handler still sounds.
    return [sound, onTap = std::move(onTap)](Button& button) {
        if (&button != silenced)
            play(sound);
        onTap(button);
    };
}

// An empty name gives null, a state without a face of its own. Without a size the picture is a
// plain sprite and the insets are not used. One side is enough to count as a size: {120, 0}
// already makes a nine-slice.
Node* face(std::string_view picture, Size size, Rect insets)
{
    if (picture.empty())
        return nullptr;
    if (size == Size{})
        return sprite(nullptr, picture);
    return panel(nullptr, picture, {.size = size, .insets = insets});
}

template <class Button, class Options>
void finish(Button& button, const Options& options)
{
    if (!options.picture.empty())
        sprite(button, options.picture, {.at = kCentered});
    // The label becomes a direct child of the button, which is where captionOf looks first.
    if (!options.caption.empty())
        label(button, options.caption,
              {.size = options.fontSize, .color = options.color, .shadow = options.shadow, .at = kCentered});
    button.setEnabled(options.enabled);
    button.setVisible(options.visible);
}

// The parent itself when it is a menu or none.
Node* menuIn(Node* parent, const ButtonOptions& options)
{
    // With no parent the result is null, and the item is handed back without a menu to listen for
    // it.
    if (!parent || dynamic_cast<engine::Menu*>(parent))
        return parent;
    // The new menu covers the parent from (0, 0), so `at` means the same point for the item as it
    // would in the parent itself.
    return menu(parent, {.size = parent->size(), .z = options.z, .priority = options.priority});
}

bool holdsLatinWord(std::string_view text)
{
    for (std::string_view rest = text; !rest.empty();) {
        // The character's bytes are what takeCharacter cut off the front: with 5 bytes before and
        // 2 after, the first 3 are tested. The loop ends because `rest` gets shorter each time.
        const std::string_view before = rest;
        engine::takeCharacter(rest);
        if (wordbreaks::isWordCharacter(before.substr(0, before.size() - rest.size())))
            return true;
    }
    return false;
}

// The chosen face shows the caption in the chosen colour, the others in the plain one.
void captionFaces(engine::MenuItemSprite& tab, std::string_view caption, const TabsOptions& options)
{
    const auto write = [&](Node* face, Color color) {
        if (face)
            label(face, caption, {.size = options.fontSize, .color = color, .at = kCentered});
    };
    write(tab.normalImage(), options.color);
    // Needs `chosenColor` to be set; tabs calls this function only when it is.
    write(tab.selectedImage(), *options.chosenColor);
    write(tab.disabledImage(), options.color);
}

Vec2 tabPosition(const TabsOptions& options, int index)
{
    if (options.columns > 0)
        return gridPoint(index, options.columns, options.first, options.step);
    // With `first` {65, 22} and `step` {138, 0}, index 2 stands at {341, 22}.
    return options.first + options.step * static_cast<float>(index);
}

} // namespace

void play(Sound sound)
{
    if (sound != Sound::None)
        VXGameAudioManager::getInstance()->playEffect(static_cast<int>(sound));
}

engine::MenuCallback withSound(Sound sound, engine::MenuCallback onTap)
{
    return sounding(sound, std::move(onTap));
}

void setUpMenu(Parent parent, engine::Menu& menu, const MenuOptions& options)
{
    // An option left out calls no setter, so the menu keeps the value it was made with.
    if (options.size)
        menu.setSize(*options.size);
    if (options.priority)
        menu.setTouchPriority(*options.priority);
    place(parent, &menu, placementOf(options));
}

engine::MenuItemSprite* button(Parent parent, const ButtonOptions& options)
{
    const auto faceOf = [&](std::string_view picture) { return face(picture, options.size, options.insets); };
    const Skin& skin = options.skin;
    auto* item = engine::MenuItemSprite::create(faceOf(skin.normal), faceOf(skin.selected), faceOf(skin.disabled),
                                                sounding(options.sound, options.onTap));
    // A button without a skin has no picture to take its size from, so this is what gives it an
    // area. It comes before finish, which centres the picture and the caption on the button.
    if (options.size != Size{})
        item->setSize(options.size);
    finish(*item, options);
    return add(menuIn(parent.get(), options), item, placementOf(options));
}

ControlButton* controlButton(Parent parent, const ControlButtonOptions& options)
{
    // These nine-slices get no size of their own; the preferred size set below covers all the
    // states.
    const auto faceOf = [&](std::string_view picture) {
        return picture.empty() ? nullptr : panel(nullptr, picture, {.insets = options.insets});
    };
    auto* made = ControlButton::create(faceOf(options.skin.normal));
    made->setBackground(ControlButton::State::Highlighted, faceOf(options.skin.selected));
    made->setBackground(ControlButton::State::Disabled, faceOf(options.skin.disabled));
    if (options.size != Size{})
        made->setPreferredSize(options.size);
    made->setZoomOnTouchDown(options.zoom);
    // There is no menu to listen for this button, so it listens itself, with the engine's menu
    // priority as the fallback.
    listenAt(*made, options.priority, engine::kMenuPriority);
    made->onTap(sounding(options.sound, options.onTap));
    finish(*made, options);
    return add(parent, made, placementOf(options));
}

engine::Label* captionOf(const Node& button)
{
    for (const auto& child : button.children()) {
        if (auto* caption = dynamic_cast<engine::Label*>(child.get()))
            return caption;
    }
    // A tab whose chosen caption has a colour of its own carries a caption on each face.
    const auto* tab = dynamic_cast<const engine::MenuItemSprite*>(&button);
    // The normal face stands for all of them: a change to the label returned here does not reach
    // the captions on the selected and disabled faces.
    return tab && tab->normalImage() ? captionOf(*tab->normalImage()) : nullptr;
}

std::vector<engine::MenuItemSprite*> tabs(engine::Menu& menu, const TabsOptions& options)
{
    const bool boxed = options.captionBox != Size{};
    const auto onTap = [onSelect = options.onSelect](MenuItem& item) {
        if (onSelect)
            onSelect(item.tag());
    };
    std::vector<engine::MenuItemSprite*> items;
    for (const Tab& tab : options.tabs) {
        // A caption box wins over `chosenColor`: a boxed caption sits on the item and not on its
        // faces, so it has one colour in every state.
        const bool captionOnFaces = !boxed && options.chosenColor;
        auto* item = button(menu, {.skin = options.skin,
                                   .size = options.size,
                                   .insets = options.insets,
                                   .caption = boxed || captionOnFaces ? std::string() : tab.caption,
                                   .fontSize = options.fontSize,
                                   .color = options.color,
                                   .picture = tab.picture,
                                   .tag = tab.tag,
                                   .at = tabPosition(options, static_cast<int>(items.size())),
                                   .anchor = options.anchor,
                                   .sound = options.sound,
                                   .onTap = onTap});
        // The button was given no caption in these cases, or it would show twice. A box of {30,
        // 120} is narrower than it is high and makes a side caption; {120, 30} or a square one
        // makes a centred rich text.
        if (captionOnFaces)
            captionFaces(*item, tab.caption, options);
        else if (boxed && options.captionBox.width < options.captionBox.height)
            sideCaption(*item, tab.caption,
                        {.size = options.fontSize, .color = options.color, .box = options.captionBox});
        else if (boxed)
            richText(item, tab.caption,
                     {.size = options.fontSize, .color = options.color, .box = options.captionBox, .at = kCentered});
        items.push_back(item);
    }
    return items;
}

Node* sideCaption(Node& tab, std::string_view text, const SideCaptionOptions& options)
{
    const Vec2 at = tab.size().center() + options.offset;
    if (!holdsLatinWord(text)) {
        return richText(tab, text,
                        {.size = options.size,
                         .color = options.color,
                         .box = options.box,
                         .spacing = options.spacing,
                         .at = at,
                         .anchor = kMiddle,
                         .z = options.z});
    }
    auto* caption =
        label(tab, text, {.size = options.size, .color = options.color, .at = at, .anchor = kMiddle, .z = options.z});
    // The text's width runs down the tab once it is turned, so the tab's height is the limit: 140
    // high with a margin of 10 leaves 120.
    fitWidth(caption, tab.height() - 2 * options.margin);
    caption->setRotation(90);
    return caption;
}

MenuItem* selectTab(engine::Menu& menu, int tag)
{
    auto* item = menu.childByTag<MenuItem>(tag);
    if (!item)
        return nullptr;
    // This menu class keeps the selection itself, so the change has to go through it and not
    // straight to the items.
    if (auto* keeping = dynamic_cast<CCMenuExt*>(&menu)) {
        keeping->select(item);
        return item;
    }
    // A plain menu is cleared by asking its items. This must come before the new choice is
    // selected, or the loop would undo it.
    for (const auto& child : menu.children()) {
        if (auto* other = dynamic_cast<MenuItem*>(child.get()); other && other->isSelected())
            other->unselected();
    }
    item->selected();
    return item;
}

MenuItem* activateTab(engine::Menu& menu, int tag, Activation how)
{
    MenuItem* item = selectTab(menu, tag);
    if (!item)
        return nullptr;
    // The handler may rebuild the menu.
    engine::keepForFrame(item);
    // The outer value is put back afterwards, so a handler that activates a further tab does not
    // end the silence of the item around it.
    const Node* outer = std::exchange(silenced, how == Activation::AsTapped ? nullptr : item);
    item->activate();
    silenced = outer;
    // If the handler rebuilt the menu, this pointer is good for the current frame only and must
    // not be stored.
    return item;
}

} // namespace ui
