/*
 * Collects a typed text with picked faces and sends it to the player's dice room as one marked-up
 * message. onPick writes a placeholder into the edit box and stores the face in attachments_ under
 * the same index; onClickSend has message() join the two. Text and attachments belong together, so
 * both are emptied after a message is built.
 */
#include "SceneDialog/redwar/DialogRedWarChat.h"

#include "ControlExt/CCTalkExtContent.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/EditBox.h"
#include "engine/Touch.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/redwar/VXGameRedWarMgr.h"
#include "proto/msg_redwar.pb.h"

#include <fmt/format.h>

using engine::Size;

namespace {

constexpr TextId kKindNames{149};
constexpr TextId kFaceName{151};
constexpr TextId kWriteFirst{231};
constexpr TextId kSend{234};
constexpr TextId kTooLong{911};
constexpr TextId kTooMany{912};

// Counted from kKindNames, kind 2 is text 151, the same as kFaceName. The placeholder written by
// onPick therefore carries the very name that kindName gives the converter.
constexpr int kFaceKind = 2;
constexpr int kPickerTag = 170000;
constexpr engine::Color kBrown{84, 52, 0};

std::string kindName(int kind)
{
    return text(kKindNames + kind);
}

} // namespace

DialogRedWarChat::DialogRedWarChat(int level, Size /*size*/) : Modal(ui::Level{level}) {}

DialogRedWarChat* DialogRedWarChat::create(int level, Size size)
{
    auto* bar = engine::make<DialogRedWarChat>(level, size);
    bar->buildLayout(size);
    return bar;
}

DialogRedWarChat* DialogRedWarChat::open(int level)
{
    return ui::openDialog(create(level, {650, 90}));
}

std::string DialogRedWarChat::message(std::string_view nickname, std::string_view typed,
                                      const std::vector<markup::MsgExtData>& attachments)
{
    // The name is the player's own text too: it goes in defused, as a typed text does.
    const std::string converted = markup::convert(fmt::format(" {}", typed), attachments, kindName);
    // The doubled braces are the formatter's escape for single ones, so the name stands inside a
    // mark-up block of its own. The typed text follows after it, parted by the space put in front
    // before converting.
    return fmt::format("{{type:3,content:{}:/}}{}", markup::defused(nickname), converted);
}

void DialogRedWarChat::buildLayout(Size size)
{
    auto* bar = ui::panel(this, "commFrame/main_bg_9.png", {.size = size, .at = {0, 0}, .anchor = ui::kBottomLeft});
    bar_ = bar;
    auto* send = ui::button(bar, {.skin = ui::kBtn6,
                                  .caption = text(kSend),
                                  .color = kBrown,
                                  .at = {size.width - 5, size.height / 2},
                                  .anchor = ui::kRight,
                                  .sound = ui::Sound::None,
                                  .onTap = [this] { onClickSend(); }});
    // Laid out from right to left: the send button is at the right end, the face button 20 left of
    // it, and the edit box takes what remains.
    const float faceRight = send->box().x - 20;
    auto* faces = ui::button(bar, {.skin = {"talk/bq.png"},
                                   .at = {faceRight, size.height / 2},
                                   .anchor = ui::kRight,
                                   .sound = ui::Sound::Click,
                                   .onTap = [this] { onClickFaces(); }});
    // Leaves 15 at the left end and 15 before the face button: if that button starts at 500 the
    // box is 470 wide. The width does not go below 50.
    const float boxWidth = std::max(50.0f, faces->box().x - 15 - 15);
    editBox_ = ui::editBox(bar, {.background = "talk/input.png",
                                 .size = {boxWidth, size.height / 2},
                                 .color = kBrown,
                                 .maxLength = kMostCharacters,
                                 .at = {15, size.height / 2},
                                 .anchor = ui::kLeft});
}

bool DialogRedWarChat::ccTouchBegan(const engine::Touch& touch)
{
    // The touch is turned into the bar's own coordinates, so the test holds wherever the bar
    // stands. Returning false leaves the touch unclaimed.
    if (bar_ && !engine::Rect{{}, bar_->size()}.contains(bar_->toLocal(touch.location))) {
        close();
        return false;
    }
    return Modal::ccTouchBegan(touch);
}

void DialogRedWarChat::onClickFaces()
{
    if (!bar_)
        return;
    // Repeated taps replace the picker instead of stacking several.
    bar_->removeChildByTag(kPickerTag);
    auto* picker = CCTalkExtContent::create(MakeDelegate(this, &DialogRedWarChat::onPick), level() + 1, false);
    ui::add(bar_, picker, {.tag = kPickerTag, .at = {0, bar_->size().height}, .z = 5});
}

void DialogRedWarChat::onPick(const TalkExtPick& pick)
{
    if (pick.kind != TalkExtPick::kFace)
        return;
    // Faces are counted as picked: deleting a placeholder from the text does not lower the count,
    // which returns to 0 on sending.
    if (std::ssize(attachments_) >= markup::kMostAttachments)
        return ui::tip(kTooMany);
    // The index is the place the face will take in the list: 0 for the first, 1 for the second.
    // The placeholder has to carry the same number.
    const int index = static_cast<int>(attachments_.size());
    const std::string placeholder = fmt::format("{{{}{}}}", index, text(kFaceName));
    const std::string& typed = editBox_->text();
    const int count = GameComm::CalTextCount(typed);
    // The placeholder counts towards the limit of 50: with 46 characters typed, one of 4 still
    // fits and one of 5 is refused. The test comes before the face is stored, so a refused face
    // leaves no attachment behind.
    if (count >= kMostCharacters || count + GameComm::CalTextCount(placeholder) > kMostCharacters)
        return ui::tip(kTooLong);
    attachments_.push_back({index, kFaceKind, markup::face(pick.first)});
    // typed refers to the box's own text; the sum is a new string, complete before setText
    // replaces that text.
    editBox_->setText(typed + placeholder);
}

void DialogRedWarChat::onClickSend()
{
    if (editBox_->text().empty())
        return ui::tip(kWriteFirst);
    ui::play(ui::Sound::Click);
    // The bar outlives its room when the room closes under it: without a room there is nothing to send to.
    const auto* room = VXGameRedWarMgr::getInstance()->getMyRoom();
    if (!room) {
        close();
        return;
    }
    const std::string roomId = room->roomId;
    // Built before the two lines below empty its sources. The bar stays open for the next message,
    // whose faces count from 0 again.
    const std::string sent = message(ownRole().getNickname(), editBox_->text(), attachments_);
    attachments_.clear();
    editBox_->setText("");
    VXGameRedWarMgr::getInstance()->onReqRedWarOpt(vx::req_redwar_oper::OPT_SENDMSG, roomId, 0, sent);
}
