/*
 * Lets the player write a mail and pick its receiver from a list of friends. The panel is filled
 * either empty, for a given receiver, or from a mail being answered; both prefilled ways and the
 * friend list set the receiver through chooseReceiver. The written text rests in a label lying
 * over the edit box and moves into the box only while it is being edited. Flags record what has
 * really been entered, since the labels also hold hints, and onSend checks them before it hands
 * the mail to the mailbox.
 */
#include "SceneDialog/mail/CCMailReplyNode.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/mail/DialogMail.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/mail/VXGamePlayerEmail.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kReceiver{43};
constexpr TextId kTitle{44};
constexpr TextId kTextHint{45};
constexpr TextId kNoText{231};
constexpr TextId kNoFriends{399};
constexpr TextId kChooseReceiver{715};
constexpr TextId kTitleHint{716};
constexpr TextId kChooseFriend{843};

constexpr engine::Color kBrown{103, 61, 9};
constexpr engine::Color kHint{170, 145, 105};
constexpr int kReceiverBoxTag = 6006;
constexpr int kTextAreaTag = 6012;
constexpr int kTitleLength = 10;
constexpr int kTextLength = 4200;
constexpr float kRowHeight = 45;

} // namespace

// The size is set before building because the whole layout is computed from it.
CCMailReplyNode* CCMailReplyNode::create(int priority, Size size, const MailReceiver* receiver,
                                         const VXGamePlayerEmailItem* answered, DialogMail* window)
{
    auto* panel = engine::make<CCMailReplyNode>(priority, window);
    panel->setSize(size);
    panel->build(receiver, answered);
    return panel;
}

void CCMailReplyNode::build(const MailReceiver* receiver, const VXGamePlayerEmailItem* answered)
{
    const auto [width, height] = size();
    const float boxWidth = width * 0.45f;
    auto* caption = ui::label(this, text(kReceiver), {.color = kBrown, .at = {6, height - 6}, .anchor = ui::kTopLeft});
    // Taken from the receiver caption and used for both rows, so that the two fields line up: a
    // caption 60 wide puts them at 6 + 60 + 22 = 88.
    const float boxX = 6 + caption->width() + 22;
    // Rows are placed by their middle line. With height 600 and a caption 28 high, the first is at
    // 594 - 14 = 580 and the second at 580 - 28 - 22 = 530.
    const float firstLine = height - 6 - caption->height() / 2;
    auto* receiverBox = ui::panel(this, "commFrame/input.png",
                                  {.size = {boxWidth, 30},
                                   .insets = {30, 5, 30, 10},
                                   .tag = kReceiverBoxTag,
                                   .at = {boxX, firstLine},
                                   .anchor = ui::kLeft});
    // The hint, and the white name that takes its place, read over a dark shadow on the light field.
    receiverLabel_ =
        ui::label(receiverBox, text(kChooseReceiver),
                  {.color = kHint, .shadow = true, .tag = kReceiverTag, .at = {5, 15}, .anchor = ui::kLeft});

    const float secondLine = firstLine - caption->height() - 22;
    ui::label(this, text(kTitle), {.color = kBrown, .at = {6, secondLine}, .anchor = ui::kLeft});
    // Committing an emptied title takes the flag back, so onSend asks for a title again.
    title_ = ui::editBox(this, {.size = {boxWidth, 30},
                                .fontSize = 22,
                                .placeholder = text(kTitleHint),
                                .placeholderColor = kHint,
                                .placeholderShadow = true,
                                .maxLength = kTitleLength,
                                .tag = kTitleTag,
                                .at = {boxX, secondLine},
                                .anchor = ui::kLeft,
                                .priority = priority_,
                                .onCommit = [this](engine::EditBox& box) { titleGiven_ = !box.text().empty(); }});

    const Size area{width, height * 0.66f};
    // Below the title's middle come half its field, 15, and a gap of 11. With the second line at
    // 530 and a height of 600, the area is 396 high and its y is 530 - 26 - 396 = 108.
    auto* textArea = ui::node(this, {.size = area, .tag = kTextAreaTag, .at = {0, secondLine - 15 - 11 - area.height}});
    text_ = ui::editBox(textArea, {.size = area,
                                   .fontSize = 20,
                                   .placeholderColor = kHint,
                                   .maxLength = kTextLength,
                                   .tag = kTextTag,
                                   .anchor = ui::kBottomLeft,
                                   .priority = priority_,
                                   .onBegin = [this](engine::EditBox& box) { onTextBegin(box); },
                                   .onCommit = [this](engine::EditBox& box) { onTextEnd(box); }});
    // Lies above the edit box and shows first the hint, later the written text. It is inset by 10
    // on each side.
    textLabel_ = ui::label(textArea, text(kTextHint),
                           {.size = 20,
                            .color = kHint,
                            .box = {area.width - 20, area.height - 20},
                            .shadow = true,
                            .tag = kTextLabelTag,
                            .at = {10, area.height - 10},
                            .anchor = ui::kTopLeft,
                            .z = 1});

    auto* menu = ui::menu(this, {.size = size(), .priority = priority_});
    choose_ = ui::button(menu, {.skin = ui::kBtn3,
                                .caption = text(kChooseFriend),
                                .color = kBrown,
                                .tag = kChooseTag,
                                .at = {width - 20, height},
                                .anchor = ui::kTopRight,
                                .sound = ui::Sound::Click,
                                .onTap = [this] { openFriendList(); }});
    ui::button(menu, {.skin = ui::kBtn4.withDisabled("commBtn/btn4_u.png"),
                      .picture = "mail/TTF_send.png",
                      .tag = kSendTag,
                      .at = {width / 2, 14},
                      .anchor = ui::kBottom,
                      .sound = ui::Sound::None,
                      .onTap = [this] { onSend(); }});

    // A given receiver takes precedence; the answered mail is looked at only without one. Its
    // sender becomes the receiver and its title is copied.
    if (receiver) {
        chooseReceiver(receiver->userId, receiver->playerId, receiver->name);
        titleGiven_ = true;
    } else if (answered) {
        const auto& sender = answered->getSender();
        chooseReceiver(sender.userId, sender.playerId, sender.name);
        title_->setText(answered->getTitle());
        // Set beside the text so that onSend accepts the copied title without the player having to
        // edit it.
        titleGiven_ = true;
    }
}

// Stores both ids and the flag together; onSend tests the flag and not the ids. A later choice
// simply replaces the earlier one, and the white colour marks the name as an entry, not a hint.
void CCMailReplyNode::chooseReceiver(int userId, int playerId, const std::string& name)
{
    receiverUser_ = userId;
    receiverPlayer_ = playerId;
    receiverChosen_ = true;
    receiverLabel_->setText(name);
    receiverLabel_->setColor(engine::kWhite);
}

// The label shows the hint until the player has written something; only what was written goes into the box.
void CCMailReplyNode::onTextBegin(engine::EditBox& box)
{
    // Without the flag, the hint would be put into the box as if the player had written it.
    if (textTouched_ && !textLabel_->text().empty())
        box.setText(textLabel_->text());
    // Hidden while editing, because the label lies over the box and both would be drawn in the
    // same place.
    textLabel_->setVisible(false);
}

// Moves the text back to the label: after writing "abc" the label holds "abc" and the box is
// empty, and the next edit puts "abc" into the box again. An empty commit counts as touched too,
// so the hint does not return and onSend has to test for emptiness as well.
void CCMailReplyNode::onTextEnd(engine::EditBox& box)
{
    textTouched_ = true;
    textLabel_->setText(box.text());
    textLabel_->setColor(engine::kWhite);
    textLabel_->setVisible(true);
    // Emptied last, after the label has taken the text; otherwise the text would be lost, and left
    // in the box it would show twice.
    box.setText("");
}

// Checks receiver, title and text in that order and names only the first one missing. Nothing is
// sent until all three are there.
void CCMailReplyNode::onSend()
{
    if (!readyToSend_)
        return;
    // Played here and not by the button, whose own sound is off, so that a tap ignored after
    // sending stays silent.
    ui::play(ui::Sound::Click);
    if (!receiverChosen_)
        return ui::tip(kChooseReceiver);
    if (!titleGiven_)
        return ui::tip(kTitleHint);
    // Both tests are needed: an untouched label is not empty, because it holds the hint, and a
    // touched one may have been emptied.
    if (!textTouched_ || textLabel_->text().empty())
        return ui::tip(kNoText);

    // Cleared before sending, so that a second tap on the same panel cannot send the mail twice.
    readyToSend_ = false;
    roleData<VXGamePlayerEmail>().sendEmail(receiverUser_, receiverPlayer_, title_->text(), textLabel_->text(),
                                            kEmailPlayer);
    // The window is held weakly and may be gone. The typed null asks it to open the writing page
    // with no mail to answer.
    if (auto* window = window_.get())
        window->openCompose(static_cast<const VXGamePlayerEmailItem*>(nullptr));
}

void CCMailReplyNode::openFriendList()
{
    // The tag shows whether a list is already open; a second tap does not stack another on it.
    if (childByTag(kFriendListTag))
        return;
    auto* list = CCFriendListLayer::create(*this, priority_ - 1000);
    ui::add(this, list, {.tag = kFriendListTag});
    // The list is added before this conversion, since its own coordinates depend on where it
    // hangs. The box then gets its right edge 3 left of the button and its top level with the
    // button's top.
    const Vec2 buttonTopLeft = list->toLocal(choose_->toWorld({0, choose_->height()}));
    list->box().setPosition(buttonTopLeft - Vec2{3 + CCFriendListLayer::kSize.width, CCFriendListLayer::kSize.height});
}

// The friend list

CCFriendListLayer::CCFriendListLayer(CCMailReplyNode& panel, int priority)
    : Modal(ui::Priority{priority + 1}), panel_(&panel)
{
}

CCFriendListLayer* CCFriendListLayer::create(CCMailReplyNode& panel, int priority)
{
    auto* list = engine::make<CCFriendListLayer>(panel, priority);
    list->build();
    return list;
}

// Builds one row per friend in a scrolling box. Without friends there is only a notice, and a
// touch outside the box closes the list.
void CCFriendListLayer::build()
{
    box_ = ui::node(this, {.size = kSize});
    closeOnTouchOutside(*box_);
    ui::panel(box_, "task/zbg.png",
              {.size = {165, 284},
               .source = {0, 0, 175, 54},
               .insets = {65, 17, 45, 10},
               .at = ui::kCentered,
               .anchor = ui::kMiddle});
    auto& friends = roleData<VXGamePlayerFriend>();
    const int count = friends.getFriendItemCount();
    if (count == 0) {
        ui::label(box_, text(kNoFriends), {.size = 20, .at = ui::kCentered, .anchor = ui::kMiddle});
        return;
    }
    // At least as high as the box, so a few friends start at its top and not at its bottom. Ten
    // friends need 45 * 10 = 450.
    auto* rows = ui::node(nullptr, {.size = Size{kSize.width, std::max(kSize.height, kRowHeight * count)}});
    auto* menu = ui::menu(rows, {.size = rows->size()});
    for (int index = 0; index < count; ++index) {
        const auto* entry = friends.getFriend(index);
        // A missing entry is skipped, but its place stays blank, since rows are placed by index.
        if (!entry)
            continue;
        // Counted from the top: in rows 450 high, index 2 has its top at 450 - 90 = 360 and its
        // lower edge at 315.
        const float top = rows->height() - kRowHeight * index;
        // Copied out of the entry because the tap comes later, and the handler must not depend on
        // the entry still being there.
        const int userId = entry->getUserId();
        const int playerId = entry->getPlayerId();
        const std::string name = entry->getNickname();
        auto* row = ui::button(menu, {.size = {kSize.width, kRowHeight},
                                      .at = {0, top - kRowHeight},
                                      .anchor = ui::kBottomLeft,
                                      .sound = ui::Sound::Click,
                                      .onTap = [this, userId, playerId, name] {
                                          // The panel is reached through a checked reference, as
                                          // it may have gone while the list was open; the list
                                          // closes either way.
                                          if (auto* panel = panel_.get())
                                              panel->chooseReceiver(userId, playerId, name);
                                          close();
                                      }});
        ui::label(row, name, {.size = 20, .at = {5, kRowHeight / 2}, .anchor = ui::kLeft});
        ui::label(row, std::to_string(entry->getLevel()),
                  {.size = 20, .at = {145, kRowHeight / 2}, .anchor = ui::kRight});
        ui::sprite(row, "commFrame/line5.png", {.at = {75, 2}, .anchor = ui::kMiddle});
    }
    ui::scroll(box_, rows, {.size = kSize, .priority = menuPriority() - 1});
}
