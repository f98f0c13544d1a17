#include "dialogs/settings/SettingsParts.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "dialogs/DialogSetComm.h"

namespace settings_page {

engine::Label* caption(engine::Node& parent, std::string_view text, engine::Vec2 leftMiddle, float fontSize)
{
    return ui::label(parent, text, {.size = fontSize, .color = kInk, .at = leftMiddle, .anchor = ui::kLeft});
}

void cancelAndOk(DialogSetComm& page, engine::Vec2 corner, std::function<void()> onCancel, std::function<void()> onOk)
{
    constexpr ui::Skin kSkin{"commBtn/btn4_n.png", "commBtn/btn4_u.png"};
    auto* row = ui::menu(page.frame(), {.size = ui::Size{288, 40.3f}, .at = corner});
    ui::button(row, {.skin = kSkin,
                     .picture = "commBtn/cancel.png",
                     .anchor = ui::kBottomLeft,
                     .sound = ui::Sound::Click,
                     .onTap = std::move(onCancel)});
    ui::button(row, {.skin = kSkin,
                     .picture = "commBtn/sure.png",
                     .at = {row->width(), 0},
                     .anchor = ui::kBottomRight,
                     .sound = ui::Sound::Click,
                     .onTap = std::move(onOk)});
}

engine::Node* heading(DialogSetComm& page, std::string_view titlePicture)
{
    const engine::Vec2 below = page.addTitle(titlePicture)->position() - engine::Vec2{0, 20};
    return ui::sprite(page.frame(), "commFrame/line.png", {.rotation = 90, .at = below});
}

void topShade(engine::Node& panel)
{
    ui::sprite(panel, "commFrame/light2.png",
               {.stretch = {panel.width(), 0}, .at = {panel.width() / 2, panel.height()}, .anchor = ui::kTop});
}

} // namespace settings_page
