/*
 * Lets the player type how many rubies to turn into chips and sends the number to the dice room.
 * The edit box reports to editBoxReturn, which limits the number and keeps it in amount_;
 * onClickSure sends amount_ and does not read the box again. The dialog closes after confirming,
 * whether or not anything was sent.
 */
#include "SceneDialog/redwar/DialogAddChip.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "engine/Numbers.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/redwar/VXGameRedWarMgr.h"
#include "proto/msg_redwar.pb.h"

#include <fmt/format.h>

namespace {

constexpr TextId kOk{109};
constexpr TextId kAddChips{1259};
constexpr TextId kRubies{1260};
constexpr engine::Size kSize{330, 250};
// Limits the length of the text, not the amount; editBoxReturn limits that.
constexpr int kMostDigits = 20;
constexpr int kDialogZ = 10; // above the table and the side panel

int rubies()
{
    // Read afresh on each call: the limit follows the current balance, while the label keeps the
    // number from when the dialog was built.
    return ownRole().getAttr(attr::kGoldUser);
}

} // namespace

DialogAddChip::DialogAddChip(int level) : Modal(ui::Level{level}, ui::dim(150)) {}

DialogAddChip* DialogAddChip::create(int level)
{
    auto* dialog = engine::make<DialogAddChip>(level);
    dialog->buildLayout();
    return dialog;
}

DialogAddChip* DialogAddChip::open(ui::Parent room, int level)
{
    return ui::add(room, create(level), {.z = kDialogZ});
}

void DialogAddChip::buildLayout()
{
    auto* frame = ui::panel(this, "bonus/bonus_bg_1.png", {.size = kSize, .at = ui::kCentered});
    const auto [width, height] = frame->size();
    ui::panel(frame, "commFrame/kuang2.png", {.size = {width - 20, height - 30}, .at = ui::kCentered});
    ui::panel(frame, "commFrame/kuang.png", {.size = {width - 40, 110}, .at = {width / 2, height - 95}});
    ui::label(frame, text(kAddChips),
              {.size = 24, .color = {104, 49, 0}, .at = {width / 2, height - 30}, .anchor = ui::kMiddle});
    auto* box = ui::editBox(frame, {.background = "commFrame/input1.png",
                                    .size = {120, 35},
                                    .text = "0",
                                    .maxLength = kMostDigits,
                                    .numeric = true,
                                    .at = {width / 2 - 20, height - 80}});
    // This is the way a typed number reaches amount_. Without it the amount would stay 0 and
    // confirming would send nothing.
    box->setDelegate(this);
    ui::sprite(frame, "comm/blue.png", {.at = {width / 2 + 60, height - 80}, .anchor = ui::kLeft});
    ui::label(frame, fmt::format("{} : {}", text(kRubies), rubies()),
              {.color = {104, 49, 0}, .at = {width / 2, height - 125}, .anchor = ui::kMiddle});
    ui::button(frame,
               {.skin = ui::kCloseBtn, .at = {width - 14, height - 14}, .sound = ui::Sound::Click, .onTap = [this] {
                    close();
                }});
    ui::button(frame, {.skin = ui::kBtn6,
                       .caption = text(kOk),
                       .shadow = true,
                       .at = {width / 2, 45},
                       .sound = ui::Sound::Click,
                       .onTap = [this] { onClickSure(); }});
}

void DialogAddChip::editBoxReturn(engine::EditBox& box)
{
    // With 120 rubies a typed 500 becomes 120, though the box still shows 500. The inner max keeps
    // the upper bound from falling below 0, since std::clamp needs bounds in order.
    amount_ = std::clamp(engine::leadingInt(box.text()), 0, std::max(rubies(), 0));
}

void DialogAddChip::onClickSure()
{
    // An amount of 0 sends no request, and neither does a room that has gone in the meantime; both
    // just close the dialog.
    if (amount_ > 0) {
        if (const auto* room = VXGameRedWarMgr::getInstance()->getMyRoom())
            VXGameRedWarMgr::getInstance()->onReqRedWarOpt(vx::req_redwar_oper::OPT_ADDCHIP, room->roomId, amount_);
    }
    close();
}
