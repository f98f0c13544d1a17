/*
 * Two modal windows around the friend list: one takes a nickname and asks that player for
 * friendship, the other has the removal of a friend confirmed. In both, create() constructs the
 * dialog and then builds its widgets, and open() also puts it on the screen, on the main layer or
 * inside a given host. The friend list is changed only from a button's tap, after which the dialog
 * closes itself.
 */
#include "dialogs/friends/DialogAddFriend.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/friends/VXGamePlayerFriend.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kAdd{234};
constexpr TextId kTypeName{271};
constexpr TextId kAlreadyFriend{520};
constexpr TextId kOwnName{550};
constexpr TextId kRemoveQuestion{1044};

constexpr engine::Color kInk{86, 50, 34};
constexpr Size kAddPanel{425, 185};
constexpr Size kQuestionPanel{375, 170};
constexpr int kNameLength = 10;

} // namespace

// Adding

DialogAddFriend* DialogAddFriend::create(int level)
{
    auto* dialog = engine::make<DialogAddFriend>(level);
    dialog->build();
    return dialog;
}

DialogAddFriend* DialogAddFriend::open(int level)
{
    auto* dialog = create(level);
    GameComm::addDialogSceneToMainLayer(dialog);
    return dialog;
}

void DialogAddFriend::build()
{
    const Vec2 centre = size().center();
    ui::panel(this, "commFrame/3.png", {.size = kAddPanel, .at = centre, .anchor = ui::kMiddle});
    // Two units larger than the paper in each direction, 427 by 187, so the frame reaches one unit
    // beyond it on every side.
    ui::panel(this, "commFrame/kuang2.png", {.size = kAddPanel + Size{2, 2}, .at = centre, .anchor = ui::kMiddle});
    auto* panel =
        ui::panel(this, "commFrame/main_bg_5.png", {.size = {430, 190}, .at = centre, .anchor = ui::kMiddle, .z = 2});
    const auto [width, height] = panel->size();
    // The backing is added before the title picture, because children of equal z are drawn in the
    // order in which they were added.
    ui::sprite(panel, "commFrame/titlebg.png", {.at = {width / 2, height - 27}, .anchor = ui::kMiddle, .scale = 1.3f});
    ui::sprite(panel, "talk/addfriend.png", {.at = {width / 2, height - 27}, .anchor = ui::kMiddle});
    ui::sprite(panel, "roleinfo/line.png", {.at = {width / 2, height - 47}, .anchor = ui::kMiddle});
    ui::button(panel, {.skin = ui::kCloseBtn,
                       .size = {50, 50},
                       .at = {width, height},
                       .anchor = ui::kMiddle,
                       .z = 3,
                       .scale = 0.8f,
                       .sound = ui::Sound::Close,
                       .onTap = [this] { close(); }});

    // The hint is a placeholder, so that an untouched box holds no name.
    name_ = ui::editBox(panel, {.size = {270, 30},
                                .fontSize = 20,
                                .color = kInk,
                                .placeholder = text(kTypeName),
                                .placeholderShadow = true,
                                .maxLength = kNameLength,
                                .tag = kNameTag,
                                .at = ui::kCentered,
                                .anchor = ui::kMiddle});
    // Covers the heights 22.5 to 57.5 of the panel, which keeps it clear of the name box: that one
    // is centred at 95 and reaches down to 80.
    ui::button(panel, {.skin = ui::kBtn3,
                       .size = {95, 35},
                       .caption = text(kAdd),
                       .color = kInk,
                       .tag = kAddTag,
                       .at = {width / 2, 40},
                       .anchor = ui::kMiddle,
                       .sound = ui::Sound::Click,
                       .onTap = [this] { onAdd(); }});
}

// Turns away what can be judged from the role's own data: an empty name, the own name, a name
// already in the friend list. Each refusal shows a tip and returns, so the dialog stays open with
// the text and the player can correct it.
void DialogAddFriend::onAdd()
{
    const std::string name = name_->text();
    if (name.empty())
        return ui::tip(kTypeName);
    if (name == ownRole().getNickname())
        return ui::tip(kOwnName);
    auto& friends = roleData<VXGamePlayerFriend>();
    if (friends.getFriendByNickName(name))
        return ui::tip(kAlreadyFriend);
    // The dialog closes as soon as the request is handed over; no result is looked at here.
    friends.addFriendByName(name);
    close();
}

// Removing

DialogDelFriend* DialogDelFriend::create(int level, int userId, int playerId, const std::string& name)
{
    // The two ids identify the friend to remove; the name only goes into the question.
    auto* dialog = engine::make<DialogDelFriend>(level, userId, playerId);
    dialog->build(name);
    return dialog;
}

DialogDelFriend* DialogDelFriend::open(ui::Parent host, int level, int userId, int playerId, const std::string& name)
{
    return ui::add(host, create(level, userId, playerId, name), {.z = 4});
}

// In the format string doubled braces print as single ones, so they become the rich text's colour
// marks, while each plain pair takes an argument. The name passes through literal() so that braces
// in it are not read as marks.
void DialogDelFriend::build(const std::string& name)
{
    auto* panel = ui::framedPanel(this, {.size = kQuestionPanel, .at = ui::kCentered, .anchor = ui::kMiddle}).frame;
    const auto [width, height] = kQuestionPanel;
    // The name is shown as its player wrote it.
    const std::string question = fmt::format("{{c #000000}}{} {{/c}}{{c #ff0000}}{}{{/c}} {{c #000000}}?{{/c}}",
                                             text(kRemoveQuestion), CCRichText::literal(name));
    // The text box is 375 - 35 = 340 wide and hangs from its top edge at 170 - 50 = 120, so a
    // longer question grows down towards the buttons.
    ui::richText(panel, question,
                 {.size = 24,
                  .color = {107, 76, 29},
                  .box = {width - 35, 0},
                  .spacing = 5,
                  // The red name over a dark shadow on the light paper; the black words stay plain.
                  .shadow = true,
                  .at = {width / 2, height - 50},
                  .anchor = ui::kTop});

    // Reaches from 225 to 335 and the cancel button from 40 to 150: equal margins of 40, with 75
    // between them.
    ui::controlButton(panel, {.skin = ui::kBtn4,
                              .size = {110, 42},
                              .picture = "commBtn/sure.png",
                              .at = {width - 40, 15},
                              .anchor = ui::kBottomRight,
                              .zoom = true,
                              .sound = ui::Sound::Click,
                              .onTap = [this] {
                                  // The ids are members, so they are used before close() ends the
                                  // dialog.
                                  roleData<VXGamePlayerFriend>().delFriend(userId_, playerId_);
                                  close();
                              }});
    ui::controlButton(panel, {.skin = ui::kBtn4,
                              .size = {110, 42},
                              .picture = "commBtn/cancel.png",
                              .at = {40, 15},
                              .anchor = ui::kBottomLeft,
                              .zoom = true,
                              .sound = ui::Sound::Click,
                              .onTap = [this] { close(); }});
}
