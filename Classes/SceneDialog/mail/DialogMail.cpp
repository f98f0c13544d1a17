/*
 * Builds the mailbox window and the mail list inside it. Selecting a tab replaces the list and
 * puts a detail view beside it. A tapped row goes through onPick_ to showMail, while a change in
 * the mailbox goes through onUpdated_ to the detail view that is then open. The list remembers its
 * choice both as a row index and as a mail id, because rows move when mails come and go and the id
 * finds the mail again. Detail view and compose panel share one place on background_, told apart
 * by their tags, so background_ must exist before the first tab is activated.
 */
#include "SceneDialog/mail/DialogMail.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/mail/CCMailInfoNode.h"
#include "SceneDialog/mail/CCMailReplyNode.h"
#include "engine/Director.h"
#include "engine/TableView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/mail/VXGamePlayerEmail.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kDrawAll{212};
constexpr TextId kDeleteAll{213};
constexpr TextId kTakeAttachmentsFirst{268};
constexpr TextId kRemains{288};
constexpr TextId kDays{289};
constexpr TextId kHours{300};
constexpr TextId kNothingToDraw{503};
constexpr TextId kMinutes{638};
constexpr TextId kMomentsLeft{939};
constexpr TextId kAllTab{971};
constexpr TextId kSystemTab{972};
constexpr TextId kPlayerTab{973};

constexpr engine::Color kBrown{103, 61, 9};
constexpr engine::Color kTabColor{143, 88, 0};
constexpr engine::Color kChosenTabColor{104, 46, 0};
constexpr engine::Color kRemainColor{229, 57, 2};
constexpr int kRowTag = 7002;
constexpr int kRowBackgroundTag = 7003;
constexpr int kTableTag = 5008;
constexpr int kSecondsPerDay = 86400;
constexpr int kMaxDaysShown = 7;

VXGamePlayerEmail& mailbox()
{
    return roleData<VXGamePlayerEmail>();
}

bool anyAttachment()
{
    return mailbox().hasAnyAttachment();
}

// The seconds count from the Unix epoch and are shown in the device's time zone. tm_year counts
// from 1900 and tm_mon from 0, hence the additions: tm_year 120, tm_mon 4 and tm_mday 9 give
// 2020-05-09.
std::string sendDate(int seconds)
{
    const std::time_t time = seconds;
    std::tm local{};
    localtime_r(&time, &local);
    return fmt::format("{}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace

// The largest unit that fits decides the text. Hours and minutes are cut, not rounded: 7199
// seconds show 1 hour. Below 60 seconds, with zero and negative values too, the fixed text without
// a number is used.
std::string mailRemainText(int remain)
{
    const int days = remain / kSecondsPerDay;
    // Begun days count as whole ones, up to the cap: 90000 seconds are 1 full day and show 2, 6
    // full days show 7, and so do 20. One second less than a day falls through to the next branch
    // and shows 23 hours.
    if (days >= 1)
        return fmt::format("{}{}{}", text(kRemains), std::min(days + 1, kMaxDaysShown), text(kDays));
    if (remain >= 3600)
        return fmt::format("{}{}{}", text(kRemains), remain / 3600, text(kHours));
    if (remain >= 60)
        return fmt::format("{}{}{}", text(kRemains), remain / 60, text(kMinutes));
    return text(kMomentsLeft);
}

// The list

CCMailLayer* CCMailLayer::create(int type, Size size, int level, std::function<void(int mailId)> onPick)
{
    auto* layer = engine::make<CCMailLayer>(type, level);
    // The size must be set before build, which derives the table, the row height and the button
    // places from it.
    layer->setSize(size);
    layer->build(std::move(onPick));
    return layer;
}

void CCMailLayer::build(std::function<void(int mailId)> onPick)
{
    onPick_ = std::move(onPick);
    changes_ =
        mailbox().regObserver(MakeDelegate(this, [this] { onMailboxChanged(); }), GamePlayerEmail::kMailboxChanged);
    const auto [width, height] = size();
    // Each level lowers the number by 1000, and the table lies 2 below the button menu: level 2
    // gives -2000 for the menu and -2002 for the table.
    const int priority = -1000 * level_;
    ui::cover(*this, "commFrame/bg_act.png", {10, 9, 10, 9});

    // The table takes the upper 87% of the height and the two buttons the lower 13%. Four and a
    // half rows fit in: a table 450 high has rows of 100, the fifth half visible.
    const Size tableSize{width, height * 0.87f};
    cellHeight_ = tableSize.height / 4.5f;
    // The number of rows now shown is the base from which onMailboxChanged works out how far to
    // shift the scroll position.
    shownCount_ = mailbox().getEmailItemCount(type_);
    // The table keeps no mails of its own: count and fill ask the mailbox whenever they are
    // called, so a reload is enough to show its current state.
    table_ = ui::table(this, {.size = tableSize,
                              .rowSize = {width, cellHeight_},
                              .tag = kTableTag,
                              .at = {0, height * 0.13f},
                              .priority = priority - 2,
                              .count = [this] { return mailbox().getEmailItemCount(type_); },
                              .fill = [this](Node& cell, int index) { fillRow(cell, index); },
                              .onTouch = [this](int index) { onTouchRow(index); }});
    // The choice is made before the first reload, so that fillRow draws row 0 as chosen. onPick_
    // isn't called for it; the window reads chosenMail() after creating the list.
    if (shownCount_ > 0) {
        chosenIndex_ = 0;
        chosenId_ = mailbox().getGamePlayerEmailItem(type_, 0)->getUniqueID();
    }
    table_->reloadData();

    auto* menu = ui::menu(this, {.size = Size{width, height * 0.13f}, .priority = priority});
    ui::button(menu, {.skin = ui::kBtn3,
                      .caption = text(kDrawAll),
                      .fontSize = 20,
                      .color = kBrown,
                      .at = {width * 0.25f, height * 0.065f},
                      .anchor = ui::kMiddle,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { onDrawAll(); }});
    ui::button(menu, {.skin = ui::kBtn3,
                      .caption = text(kDeleteAll),
                      .fontSize = 20,
                      .color = kBrown,
                      .at = {width * 0.75f, height * 0.065f},
                      .anchor = ui::kMiddle,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { onDeleteAll(); }});
}

// An index for which the mailbox has no mail adds nothing to the cell. The chosen look comes from
// comparing the index with chosenIndex_, so a changed choice becomes visible through a reload.
void CCMailLayer::fillRow(Node& cell, int index)
{
    const auto* mail = mailbox().getGamePlayerEmailItem(type_, index);
    if (!mail)
        return;
    const Size size{cell.width() * 0.933f, cell.height() * 0.88f};
    auto* row = ui::node(cell, {.size = size, .tag = kRowTag, .at = {cell.width() * 0.0335f, 0}});
    const bool chosen = index == chosenIndex_;
    ui::panel(row, chosen ? "mail/bg_email_2.png" : "mail/bg_email.png",
              {.size = size,
               .source = {0, 0, 27, 40},
               .insets = {10, 15, 6, 12},
               .tag = kRowBackgroundTag,
               .anchor = ui::kBottomLeft,
               .z = -1});
    const Size kind = ui::pictureSize(mail->getType() == kEmailSystem ? "mail/kuang_sys.png" : "mail/kuang_player.png");
    ui::sprite(row, mail->getType() == kEmailSystem ? "mail/kuang_sys.png" : "mail/kuang_player.png",
               {.at = {7, size.height - kind.height / 4}, .anchor = ui::kLeft});
    ui::label(row, sendDate(mail->getSendTime()),
              {.size = 20, .color = kBrown, .at = {size.width / 2, size.height - 20}, .anchor = ui::kMiddle});
    ui::label(row, mailRemainText(mail->getRemainTime()),
              {.size = 18, .color = kRemainColor, .at = {size.width - 5, size.height - 20}, .anchor = ui::kRight});
    ui::label(row, mail->getTitle(),
              {.size = 20, .color = kBrown, .at = {size.width / 2 + 20, 12}, .anchor = ui::kBottom});
    ui::sprite(row, mail->getUnRead() ? "mail/unreaded.png" : "mail/readed.png", {.at = {8, 7}});
    if (mail->hasAttachment())
        ui::sprite(row, "mail/pin.png", {.at = {size.width + 3, 0}, .anchor = ui::kBottomRight});
}

// An index without a mail leaves the old choice standing. The whole table is reloaded because two
// rows change their background, the one left and the one entered. The window isn't told from here;
// onTouchRow does that.
void CCMailLayer::chooseIndex(int index)
{
    const auto* mail = mailbox().getGamePlayerEmailItem(type_, index);
    if (!mail)
        return;
    chosenIndex_ = index;
    chosenId_ = mail->getUniqueID();
    table_->reloadData();
}

void CCMailLayer::onTouchRow(int index)
{
    auto* mail = mailbox().getGamePlayerEmailItem(type_, index);
    if (!mail)
        return;
    // chooseIndex reloads the table, so the scroll position is read before it and set again after
    // it, to keep the tapped row where the player touched it.
    const Vec2 offset = table_->contentOffset();
    chooseIndex(index);
    table_->setContentOffset(offset);
    if (mail->getUnRead())
        mailbox().setAlreadyRead(chosenId_);
    if (onPick_)
        onPick_(chosenId_);
}

void CCMailLayer::onMailboxChanged()
{
    // The old row is the fallback when the chosen mail is gone. If row 4 was chosen and 3 mails
    // are left, the clamp below gives row 2; if the mail in row 1 was removed, its successor moves
    // into row 1 and is chosen.
    const int remembered = chosenIndex_;
    Vec2 offset = table_->contentOffset();
    const int count = mailbox().getEmailItemCount(type_);
    // shownCount_ still holds the count before the change here. With rows 90 high, going from 10
    // mails to 11 lowers y by 90, and going from 10 to 8 raises it by 180.
    offset.y += static_cast<float>(shownCount_ - count) * cellHeight_;
    if (const int place = indexOf(chosenId_); place >= 0) {
        // A new mail comes in above the chosen one; the choice stays on its mail.
        chosenIndex_ = place;
    } else if (count == 0) {
        chosenIndex_ = -1;
        chosenId_ = -1;
    } else {
        // With nothing chosen before, the first mail is chosen, as at opening.
        chosenIndex_ = std::clamp(remembered, 0, count - 1);
        chosenId_ = mailbox().getGamePlayerEmailItem(type_, chosenIndex_)->getUniqueID();
    }
    table_->reloadData();
    table_->setContentOffset(offset);
    // The count is stored after the shift has used it, and the listener is called last, when
    // choice, rows and scroll position agree. With an empty tab it gets -1.
    shownCount_ = count;
    if (onUpdated_)
        onUpdated_(chosenId_);
}

// The result is a row within this list's own tab, the same numbering that getGamePlayerEmailItem
// takes; a negative one means that the mail isn't in the tab.
int CCMailLayer::indexOf(int mailId) const
{
    return mailbox().getEmailItemIndex(type_, mailId);
}

// Neither the check nor the call passes type_, so the button isn't bound to the tab that is shown.
// The tip appears when the mailbox reports no attachment at all.
void CCMailLayer::onDrawAll()
{
    if (anyAttachment())
        mailbox().drawAllAttachment();
    else
        ui::tip(kNothingToDraw);
}

// The count is taken over kEmailAny, not over this tab, so the button works from an empty tab too.
// An empty mailbox ends it without a tip, and a single attachment still waiting blocks the whole
// deletion.
void CCMailLayer::onDeleteAll()
{
    if (mailbox().getEmailItemCount(kEmailAny) == 0)
        return;
    if (anyAttachment())
        ui::tip(kTakeAttachmentsFirst);
    else
        mailbox().deleteAllEmail();
}

// The window

DialogMail* DialogMail::create(int level, bool compose, const MailReceiver* receiver)
{
    // A failed initItem turns into a null result, which open checks before adding the window to
    // the main layer and hands on to its caller.
    auto* dialog = engine::make<DialogMail>(level);
    return dialog->initItem(compose, receiver) ? dialog : nullptr;
}

DialogMail* DialogMail::open(int level, bool compose, const MailReceiver* receiver)
{
    auto* dialog = create(level, compose, receiver);
    if (dialog)
        GameComm::addDialogSceneToMainLayer(dialog);
    return dialog;
}

bool DialogMail::initItem(bool compose, const MailReceiver* receiver)
{
    if (!initSelf("mail/title.png", true, {890, 615}))
        return false;
    setTag(kTag);
    setBackKeyEnabled(false);
    const Size frame = this->frame().size();
    auto& layer = content();
    // The background is a child of the content layer but is placed relative to the frame, so the
    // frame's origin is first converted into the layer's coordinates.
    const Vec2 frameOrigin = layer.toLocal(this->frame().toWorld({}));
    background_ = ui::panel(layer, "commFrame/main_bg_3.png",
                            {.size = {frame.width - 10, frame.height * 0.9f},
                             .insets = {29, 130, 29, 130},
                             .at = frameOrigin + Vec2{frame.width / 2, 7},
                             .anchor = ui::kBottom});

    // The picture's size sets the spacing of the tabs: with one 100 wide, the centres lie at x 63,
    // 171 and 279, which leaves gaps of 8.
    const Size tab = ui::pictureSize("commBtn/pagemenu1.png");
    // Across the background's top edge, which keeps them clear of the window's title.
    auto* tabs = ui::menu<CCMenuSimple>(background_, {.size = Size{background_->width(), tab.height},
                                                      .tag = kTabMenuTag,
                                                      .at = {0, background_->height() - tab.height / 2},
                                                      .priority = touchPriority() - 10});
    ui::tabs(*tabs,
             {.skin = ui::kPageTab,
              .tabs = {{kEmailAny, text(kAllTab)}, {kEmailSystem, text(kSystemTab)}, {kEmailPlayer, text(kPlayerTab)}},
              .fontSize = 24,
              .color = kTabColor,
              .chosenColor = kChosenTabColor,
              .first = {13 + tab.width / 2, tab.height / 2},
              .step = {tab.width + 8, 0},
              .sound = ui::Sound::Click,
              .onSelect = [this](int type) { ClickTab(type); }});
    // ClickTab, reached through onSelect, is what creates list_ and the first detail view. The
    // compose panel comes after it, since placing the detail view would remove it again. compose
    // without a receiver opens no panel.
    ui::activateTab(*tabs, kEmailAny);
    if (compose && receiver)
        openCompose(*receiver);
    return true;
}

// With the list's 34.3% this leaves 4% of the width for margins. On a background 880 wide, the
// list takes about 302 and the panel 543; after 7 at either edge, 21 remain between them.
Size DialogMail::sidePanelSize() const
{
    return {background_->width() * 0.617f, background_->height() * 0.95f};
}

// Both tags are cleared, whichever panel comes in, so the two kinds never lie on top of each
// other. The panel sits 7 from the right edge and is centred in height.
void DialogMail::placeSidePanel(Node* panel, int tag)
{
    background_->removeChildByTag(kDetailTag);
    background_->removeChildByTag(kComposeTag);
    const Size size = panel->size();
    ui::add(background_, panel,
            {.tag = tag, .at = {background_->width() - 7 - size.width, (background_->height() - size.height) / 2}});
}

// The new list starts with its own first mail, and placing the detail view also removes an open
// compose panel. tabType_ is kept for showMail, which may have to build that view later.
void DialogMail::ClickTab(int type)
{
    tabType_ = type;
    if (list_)
        list_->removeFromParent();
    const Size listSize{background_->width() * 0.343f, background_->height() * 0.95f};
    list_ = CCMailLayer::create(type, listSize, level() + 1, [this](int mailId) { showMail(mailId); });
    // The detail view follows the list's choice: the first mail into an empty tab, as at opening, a mail that the
    // server changed, the mail that takes the place of a removed one. A compose panel in its place stays.
    list_->onUpdated([this](int mailId) {
        // The view is looked up by its tag at each update, because panels are replaced while the
        // list lives on.
        if (auto* detail = background_->childByTag<CCMailInfoNode>(kDetailTag))
            detail->refreshMail(mailId);
    });
    ui::add(background_, list_, {.at = {7, (background_->height() - listSize.height) / 2}});
    placeSidePanel(
        CCMailInfoNode::create(list_->chosenMail(), level() + 1, {sidePanelSize().width, listSize.height}, type, this),
        kDetailTag);
}

// A tap on a row closes an open compose panel. An existing detail view is reused and just given
// the new mail; a new one is built when the compose panel had taken its place.
void DialogMail::showMail(int mailId)
{
    background_->removeChildByTag(kComposeTag);
    if (auto* detail = background_->childByTag<CCMailInfoNode>(kDetailTag)) {
        detail->showMail(mailId);
        return;
    }
    placeSidePanel(
        CCMailInfoNode::create(mailId, level() + 1, {sidePanelSize().width, list_->height()}, tabType_, this),
        kDetailTag);
}

// The reply panel takes a mail to answer or a receiver, and each overload passes null for the
// other. With answered null too, it opens without either.
void DialogMail::openCompose(const VXGamePlayerEmailItem* answered)
{
    placeSidePanel(CCMailReplyNode::create(touchPriority(), sidePanelSize(), nullptr, answered, this), kComposeTag);
}

void DialogMail::openCompose(const MailReceiver& receiver)
{
    placeSidePanel(CCMailReplyNode::create(touchPriority(), sidePanelSize(), &receiver, nullptr, this), kComposeTag);
}
