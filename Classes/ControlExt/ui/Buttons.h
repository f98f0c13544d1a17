#pragma once

// Builders for what the player taps. A button plays the sound that it asks for, and then calls `onTap`, which takes the
// button or nothing. Without `.sound` a tap is silent.
//
// A menu or button without a priority of its own takes its dialog's menu priority; spell out only another one.
//
//     ui::button(panel, {.skin = ui::kBtn2, .caption = text(kClaim), .tag = kClaimTag, .at = {200, 40},
//                        .sound = ui::Sound::Click, .onTap = [this] { onClickClaim(); }});
//
//     auto* bar = ui::menu<CCMenuSimple>(panel, {.size = {400, 44}, .at = {8, 500}});
//     ui::tabs(*bar, {.skin = ui::kPageTab, .tabs = {{kListTag, text(kList)}, {kInfoTag, text(kInfo)}},
//                     .first = {65, 22}, .step = {138, 0}, .sound = ui::Sound::Tab,
//                     .onSelect = [this](int tag) { showPage(tag); }});
//     ui::activateTab(*bar, kListTag);

#include "ControlExt/ui/Place.h"
#include "engine/ControlButton.h"
#include "engine/Menu.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The values are the numbers of the sound effects.
enum class Sound { None = 0, Click = 1, Close = 2, Tab = 3 };
void play(Sound sound);

// A button's pictures. A state without one shows the normal picture.
struct Skin {
    std::string_view normal{};
    std::string_view selected{};
    std::string_view disabled{};

    constexpr Skin swapped() const { return {selected, normal, disabled}; }
    constexpr Skin withDisabled(std::string_view picture) const { return {normal, selected, picture}; }
};

inline constexpr Skin kBtn1{"commBtn/btn1_n.png", "commBtn/btn1_s.png"};
inline constexpr Skin kBtn2{"commBtn/btn2_n.png", "commBtn/btn2_s.png"};
inline constexpr Skin kBtn3{"commBtn/btn3_n.png", "commBtn/btn3_s.png"};
inline constexpr Skin kBtn4{"commBtn/btn4_n.png", "commBtn/btn4_s.png"};
inline constexpr Skin kBtn6{"commBtn/btn6_n.png", "commBtn/btn6_s.png"};
inline constexpr Skin kBtn7{"commBtn/btn7_n.png", "commBtn/btn7_s.png"};
inline constexpr Skin kBtn8{"commBtn/btn8_n.png", "commBtn/btn8_s.png"};
inline constexpr Skin kBtn9{"commBtn/btn9_n.png", "commBtn/btn9_s.png"};
inline constexpr Skin kBtn10{"commBtn/btn_10_n.png", "commBtn/btn_10_s.png", "commBtn/btn_10_d.png"};
inline constexpr Skin kBtn11{"commBtn/btn_11_n.png", "commBtn/btn_11_s.png", "commBtn/btn_11_d.png"};
inline constexpr Skin kBtn12{"commBtn/btn_12_n.png", "commBtn/btn_12_s.png"};
inline constexpr Skin kCloseBtn{"commBtn/close_n.png", "commBtn/close_s.png"};
inline constexpr Skin kHelpBtn{"roleinfo/helpbtn.png", "roleinfo/helpbtn1.png"};
inline constexpr Skin kTeamBtn{"team/btnn.png", "team/btns.png"};
inline constexpr Skin kPageTab{"commBtn/pagemenu1.png", "commBtn/pagemenu2.png"};
inline constexpr Skin kSideTab{"commBtn/tab_n.png", "commBtn/tab_s.png"};

struct MenuOptions {
    std::optional<Size> size{}; // Left out, the window's.
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
    // Left out, the menu takes its dialog's menu priority when it starts to listen, or the engine's outside a dialog.
    std::optional<int> priority{};
};

void setUpMenu(Parent parent, engine::Menu& menu, const MenuOptions& options);

// An empty menu of the engine's class, or of one from ControlExt/CCMenuExt.h.
template <class MenuClass = engine::Menu>
MenuClass* menu(Parent parent, const MenuOptions& options = {})
{
    auto* made = engine::make<MenuClass>();
    setUpMenu(parent, *made, options);
    return made;
}

template <class Button>
struct ButtonOptionsFor {
    Skin skin{};   // Without one the button is an invisible area of `size`.
    Size size{};   // Makes the pictures nine-slices of this size.
    Rect insets{}; // Their cap insets.
    std::string caption{};
    float fontSize = 22;
    Color color = engine::kWhite; // Of the caption.
    bool shadow = false;          // The caption over a dark copy of itself, as a label's.
    std::string_view picture{};   // A picture as caption.
    bool enabled = true;
    bool visible = true;
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
    std::optional<int> priority{}; // Left out, as for a menu.
    bool zoom = false;             // Whether a control button swells while it is pressed; a menu item never does.
    Sound sound = Sound::None;     // A tap is silent unless it asks for a sound.
    engine::Callback<Button> onTap{};
};
using ButtonOptions = ButtonOptionsFor<engine::MenuItem>;
using ControlButtonOptions = ButtonOptionsFor<engine::ControlButton>;

// A menu item. When the parent is a menu the item joins it, and `priority` is not used. Any other parent first gets a
// menu of its own size at (0, 0), with `priority` and `z`; that menu is then the item's `parent()`.
engine::MenuItemSprite* button(Parent parent, const ButtonOptions& options);
// A button that needs no menu; its pictures are always nine-slices.
engine::ControlButton* controlButton(Parent parent, const ControlButtonOptions& options);
// The label that a builder put on a button or a tab, or null.
engine::Label* captionOf(const engine::Node& button);
// For items made by hand: plays the sound, then calls `onTap`.
engine::MenuCallback withSound(Sound sound, engine::MenuCallback onTap);

struct Tab {
    int tag = engine::kNoTag;
    std::string caption{};
    std::string_view picture{};
};

struct TabsOptions {
    Skin skin{};
    Size size{}; // Of one tab, as for a button.
    Rect insets{};
    std::vector<Tab> tabs{};
    float fontSize = 22;
    Color color = engine::kWhite;
    // Of the chosen tab's caption, where it differs: then each face carries its own caption.
    std::optional<Color> chosenColor{};
    Size captionBox{}; // Makes the captions rich texts in this box; a narrow box makes them side captions.
    Vec2 first{};      // Where the first tab stands,
    Vec2 step{};       // and how far on each next one.
    int columns = 0;   // Makes a radio grid: `step` then leads to the next column and the next row.
    std::optional<Vec2> anchor{};
    Sound sound = Sound::None;
    std::function<void(int tag)> onSelect{};
};

struct SideCaptionOptions {
    float size = 26;
    Color color = engine::kWhite;
    Size box{};        // Upright text stands in it, a character a line,
    int spacing = 0;   // with these points between the lines.
    Vec2 offset{};     // Of the caption's middle from the tab's.
    float margin = 10; // Left free at either end of a turned caption.
    std::optional<int> z{};
};

// The caption of a tab on the side of a window. Text without Latin words stands upright in `box`, as a rich text.
// A Latin word would break there a letter or two a line, so such a text runs down the tab instead, turned a quarter
// to the right and shrunk to the tab's length.
engine::Node* sideCaption(engine::Node& tab, std::string_view text, const SideCaptionOptions& options);

// Fills a menu, normally one that keeps its selection, with a row, a column or a grid of tabs.
std::vector<engine::MenuItemSprite*> tabs(engine::Menu& menu, const TabsOptions& options);
// Highlights the menu's item with that tag as if it had been tapped, but calls nothing. Null when there is none.
engine::MenuItem* selectTab(engine::Menu& menu, int tag);
// Whether a tab that code activates sounds as a tap on it does.
enum class Activation { AsTapped, Silently };
// Also calls the item's handler, as a tap does: with the tab's sound, unless it is to be silent.
engine::MenuItem* activateTab(engine::Menu& menu, int tag, Activation how = Activation::AsTapped);

} // namespace ui
