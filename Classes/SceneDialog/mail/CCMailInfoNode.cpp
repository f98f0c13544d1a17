/*
 * Shows one mail of a mailbox tab and carries out the buttons on it. The create function builds
 * the fixed frame once, picks a mail and fills the frame through showMail, which needs the nodes
 * made by the build steps. The mail's id is the state that ties the parts together: handlers look
 * the mail up again by it instead of keeping a pointer, so a mail that has gone is simply not
 * found. Taking attachments and deleting go to the mailbox, whose notices redraw the node; writing
 * goes to the mail window.
 */
#include "SceneDialog/mail/CCMailInfoNode.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/mail/DialogMail.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/mail/VXGamePlayerEmail.h"

#include <algorithm>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kSender{42};
constexpr TextId kTitle{44};
constexpr TextId kSystem{214};
constexpr TextId kTakeAttachmentsFirst{268};
constexpr TextId kWrite{842};

constexpr engine::Color kBrown{103, 61, 9};
constexpr int kSenderBoxTag = 7030;
constexpr int kSenderTag = 7031;
constexpr int kTitleBoxTag = 7032;
constexpr int kTitleTag = 7033;
constexpr int kTextAreaTag = 7034;
constexpr int kTextScrollTag = 7035;
constexpr int kStripTag = 7010;
constexpr int kEmptyRowTag = 7011;
// Both ends belong to the range. openAttachment uses it to choose the articles shown with their
// own data.
constexpr int kFirstJewel = 51'000'000;
constexpr int kLastJewel = 51'999'999;

VXGamePlayerEmail& mailbox()
{
    return roleData<VXGamePlayerEmail>();
}

// Finds a mail only if it belongs to the tab: an id of another type gives null, while kEmailAny
// accepts every type.
const VXGamePlayerEmailItem* mailOfTab(int type, int mailId)
{
    const auto* mail = mailbox().getEmailItemByUniqueId(mailId);
    return mail && (type == kEmailAny || mail->getType() == type) ? mail : nullptr;
}

} // namespace

CCMailInfoNode* CCMailInfoNode::create(int mailId, int level, Size size, int type, DialogMail* window)
{
    auto* node = engine::make<CCMailInfoNode>(level, type, window);
    node->build(size);
    // The wished id is stored first because pickMail reads it. If the tab does not have that mail,
    // the pick is the tab's first one, or -1.
    node->mailId_ = mailId;
    node->mailId_ = node->pickMail();
    node->showMail(node->mailId_);
    return node;
}

void CCMailInfoNode::build(Size size)
{
    setSize(size);
    // Redraws after attachments were taken, so that the strip and the take button match the mail.
    // Nothing is done when the shown mail is no longer in the mailbox.
    observers_ += mailbox().regObserver(MakeDelegate(this,
                                                     [this] {
                                                         if (mailbox().hasTheEmailItem(mailId_))
                                                             showMail(pickMail());
                                                     }),
                                        GamePlayerEmail::kAttachmentTaken);
    // Clearing comes before picking: it resets the id to -1, so the pick does not hold on to the
    // old mail and goes to the tab's first.
    observers_ += mailbox().regObserver(MakeDelegate(this,
                                                     [this] {
                                                         clear();
                                                         mailId_ = pickMail();
                                                         showMail(mailId_);
                                                     }),
                                        GamePlayerEmail::kDeleted);
    observers_ += mailbox().regObserver(MakeDelegate(this,
                                                     [this] {
                                                         if (mailbox().hasTheEmailItem(mailId_))
                                                             showMail(pickMail());
                                                     }),
                                        GamePlayerEmail::kRead);
    buildTopRows();
    buildAttachmentStrip();
    buildMenu();
}

// Lays out the two caption rows from the top down and puts the text area under them. Each field
// starts 10 right of its caption and is centred on the caption's height, so captions of different
// lengths give different field positions.
void CCMailInfoNode::buildTopRows()
{
    const auto [width, height] = size();
    const Size box{width * 0.45f, 30};
    float top = height - 6;
    for (const auto& [caption, boxTag, labelTag] :
         {std::tuple{kSender, kSenderBoxTag, kSenderTag}, std::tuple{kTitle, kTitleBoxTag, kTitleTag}}) {
        auto* label =
            ui::label(this, text(caption), {.size = 22, .color = kBrown, .at = {6, top}, .anchor = ui::kTopLeft});
        auto* field = ui::panel(this, "commFrame/input.png",
                                {.size = box,
                                 .tag = boxTag,
                                 .at = {6 + label->width() + 10, top - label->height() / 2},
                                 .anchor = ui::kLeft});
        // The white sender and title read over a dark shadow on the light field.
        auto* value = ui::label(
            field, "", {.size = 20, .shadow = true, .tag = labelTag, .at = {10, box.height / 2}, .anchor = ui::kLeft});
        (labelTag == kSenderTag ? sender_ : title_) = value;
        top -= label->height() + 22;
    }
    const float areaHeight = height * 0.445f;
    // After the loop, top lies one row step below the title row; adding 22 gives the lower edge of
    // the title caption, and half a field's height comes off. With height 600 and captions 28
    // high, top goes 594, 544, 494, this is 501, and the area's y is 501 - 11 - 267 = 223.
    const float titleBoxBottom = top + 22 - 30 / 2.0f;
    textArea_ = ui::panel(this, "commFrame/bg_act.png",
                          {.size = {width, areaHeight},
                           .tag = kTextAreaTag,
                           .at = {0, titleBoxBottom - 11 - areaHeight},
                           .anchor = ui::kBottomLeft});
}

// The strip covers the heights from 0.173 to 0.36 of the node, above the buttons. The row of empty
// frames is made once and then only shown or hidden; the filled row is made anew for each mail.
void CCMailInfoNode::buildAttachmentStrip()
{
    const auto [width, height] = size();
    strip_ = ui::panel(
        this, "commFrame/bg_act.png",
        {.size = {width, height * 0.187f}, .tag = kStripTag, .at = {0, height * 0.173f}, .anchor = ui::kBottomLeft});
    emptyRow_ = ui::node(strip_, {.size = strip_->size(), .tag = kEmptyRowTag});
    const float slot = ui::pictureSize("commFrame/bg_article.png").width;
    // Six frames have seven equal gaps, counting both ends: a strip 600 wide with frames of 80
    // leaves (600 - 480) / 7, about 17.
    const float gap = (strip_->width() - kSlots * slot) / (kSlots + 1);
    for (int index = 0; index < kSlots; ++index)
        ui::sprite(emptyRow_, "commFrame/bg_article.png",
                   {.at = {gap + index * (slot + gap), strip_->height() / 2}, .anchor = ui::kLeft});
}

// The take and answer buttons are kept in members because showMail and its helpers enable and
// disable them; the others need no such handle.
void CCMailInfoNode::buildMenu()
{
    const auto [width, height] = size();
    auto* menu = ui::menu(this, {.size = size(), .priority = priority()});
    ui::button(menu, {.skin = ui::kBtn3,
                      .caption = text(kWrite),
                      .color = kBrown,
                      .tag = kWriteTag,
                      .at = {width - 20, height},
                      .anchor = ui::kTopRight,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { onWrite(false); }});
    const auto skin = ui::kBtn4.withDisabled("commBtn/btn4_u.png");
    // The middle of the band under the strip. The three buttons stand at 1/6, 1/2 and 5/6 of the
    // width, the centres of three equal columns.
    const float y = height * 0.173f / 2;
    draw_ = ui::button(menu, {.skin = skin,
                              .picture = "mail/TTF_take.png",
                              .tag = kDrawTag,
                              .at = {width / 6, y},
                              .anchor = ui::kMiddle,
                              .sound = ui::Sound::Click,
                              .onTap = [this] { onDraw(); }});
    answer_ = ui::button(menu, {.skin = skin,
                                .picture = "mail/TTF_repley.png",
                                .tag = kAnswerTag,
                                .at = {width / 2, y},
                                .anchor = ui::kMiddle,
                                .sound = ui::Sound::Click,
                                .onTap = [this] { onWrite(true); }});
    ui::button(menu, {.skin = skin,
                      .picture = "mail/TTF_delete.png",
                      .tag = kDeleteTag,
                      .at = {width * 5 / 6, y},
                      .anchor = ui::kMiddle,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { onDelete(); }});
}

// Only answers, without changing the remembered id; callers store the result or pass it to
// showMail, which does.
int CCMailInfoNode::pickMail() const
{
    if (mailOfTab(type_, mailId_))
        return mailId_;
    const auto* first = mailbox().getGamePlayerEmailItem(type_, 0);
    return first ? first->getUniqueID() : -1;
}

// Puts the node into its state without a mail. The take and answer buttons become enabled, but
// their handlers look the mail up and return when there is none.
void CCMailInfoNode::clear()
{
    mailId_ = -1;
    sender_->setText("");
    title_->setText("");
    showText(nullptr);
    if (slots_) {
        slots_->removeFromParent();
        // The pointer does not own the view, so it must not outlive the removal; later calls test
        // it to see whether a row exists.
        slots_ = nullptr;
    }
    emptyRow_->setVisible(true);
    draw_->setEnabled(true);
    answer_->setEnabled(true);
}

// An unknown id empties the node, so the former mail does not stay on screen. A system mail shows
// a fixed sender name and cannot be answered.
void CCMailInfoNode::showMail(int mailId)
{
    const auto* mail = mailbox().getEmailItemByUniqueId(mailId);
    if (!mail) {
        clear();
        return;
    }
    mailId_ = mailId;
    const bool system = mail->getType() == kEmailSystem;
    sender_->setText(system ? text(kSystem) : mail->getSender().name);
    title_->setText(mail->getTitle());
    showText(mail);
    showAttachments(*mail);
    answer_->setEnabled(!system);
}

// Another mail, or one with no text view yet, is shown from scratch; only the mail already on
// screen keeps its place.
void CCMailInfoNode::refreshMail(int mailId)
{
    auto* scroll = textArea_->childByTag<engine::ScrollView>(kTextScrollTag);
    if (mailId != mailId_ || !scroll) {
        showMail(mailId);
        return;
    }
    // The place is kept as the distance from the text's top, so that a changed text keeps it too.
    const float fromTop = scroll->contentOffset().y - scroll->minContainerOffset().y;
    // Showing the mail destroys the old scroll view, so its offset had to be read before, and the
    // new view is looked up again by its tag.
    showMail(mailId);
    if (auto* shown = textArea_->childByTag<engine::ScrollView>(kTextScrollTag)) {
        // With a least offset of -300 and an offset of -220, the reader is 80 below the top. If
        // the new text has a least offset of -200, the offset becomes -120. With -50 the sum would
        // be 30, and the clamp stops it at 0.
        const float top = shown->minContainerOffset().y;
        shown->setContentOffset({shown->contentOffset().x, std::clamp(top + fromTop, top, 0.0f)});
    }
}

void CCMailInfoNode::showText(const VXGamePlayerEmailItem* mail)
{
    // Removed before the null test, so that a call without a mail leaves the area empty.
    textArea_->removeChildByTag(kTextScrollTag);
    if (!mail)
        return;
    const Size view = textArea_->size() - Size{20, 10};
    // A player writes plain text; only the game's own mails use the mark-up.
    const std::string markup =
        mail->getType() == kEmailSystem ? mail->getContent() : CCRichText::literal(mail->getContent());
    // The mail's light text reads over a dark shadow on the light text area.
    auto* rich = ui::richText(nullptr, markup, {.size = 20, .box = {view.width, 0}, .shadow = true});
    // The holder is at least as high as the view, which keeps a short text at the top: a text 60
    // high in a view of 200 gets a holder of 200 and hangs from its upper edge. A text of 300 gets
    // a holder of 300 and scrolls.
    auto* holder = ui::node(nullptr, {.size = Size{view.width, std::max(view.height, rich->height())}});
    ui::add(holder, rich, {.at = {0, holder->height()}, .anchor = ui::kTopLeft});
    ui::scroll(textArea_, holder, {.size = view, .tag = kTextScrollTag, .at = {10, 5}, .priority = priority()});
}

// Replaces the row of slots. A mail without attachments shows the empty frames and disables the
// take button; otherwise a scrolling row covers the strip.
void CCMailInfoNode::showAttachments(const VXGamePlayerEmailItem& mail)
{
    if (slots_) {
        slots_->removeFromParent();
        slots_ = nullptr;
    }
    const int count = mail.hasAttachment() ? mail.getAttachmentItemCount() : 0;
    if (count == 0) {
        emptyRow_->setVisible(true);
        draw_->setEnabled(false);
        return;
    }
    const Size view = strip_->size();
    // The slots here are squares as high as the strip, unlike the empty frames, which keep their
    // picture's size.
    const float slot = view.height;
    const float gap = (view.width - kSlots * slot) / (kSlots + 1);
    const int shown = std::max(count, kSlots);
    // At least six slots are made, the spare ones as bare frames. On a strip of 600 by 80 the gap
    // is about 17.1, so eight attachments need 8 * 97.1, about 777, and scroll; six need about 583
    // and the row keeps the strip's 600.
    auto* row = ui::node(nullptr, {.size = Size{std::max(view.width, shown * (slot + gap)), view.height}});
    auto* menu = ui::menu(row, {.size = row->size(), .priority = priority() - 1});
    for (int index = 0; index < shown; ++index) {
        const EmailAttach* item = index < count ? mail.getAttachmentItem(index) : nullptr;
        // An article missing from the catalogue still takes up its slot, but as a bare frame that
        // ignores taps. The handler keeps the index and not the item, since the mail may have
        // changed by the time of the tap.
        const bool known = item && GameArticlesMgr::getInstance()->findArticles(item->articleId);
        auto* button = ui::button(menu, {.skin = {"commFrame/bg_article.png"},
                                         .size = {slot, slot},
                                         .at = {gap + index * (slot + gap), view.height / 2},
                                         .anchor = ui::kLeft,
                                         .sound = ui::Sound::Click,
                                         .onTap = [this, index, known] {
                                             if (known)
                                                 openAttachment(index);
                                         }});
        if (known)
            ui::add(button, CCArticleWithCount::create(item->articleId, item->count, {}, "shop/goldn.png"),
                    {.at = ui::kCentered, .anchor = ui::kMiddle});
    }
    slots_ =
        ui::scroll(strip_, row, {.size = view, .direction = ui::Direction::Horizontal, .priority = priority() - 1});
    emptyRow_->setVisible(false);
    draw_->setEnabled(true);
}

void CCMailInfoNode::openAttachment(int index)
{
    const auto* mail = mailbox().getEmailItemByUniqueId(mailId_);
    const EmailAttach* item = mail ? mail->getAttachmentItem(index) : nullptr;
    if (!item)
        return;
    CCArticlesInfoLayer* popup = nullptr;
    // An article in the range that comes with its own data shows that data; one without data falls
    // through to the catalogue's description, like all other articles.
    if (item->articleId >= kFirstJewel && item->articleId <= kLastJewel && item->data)
        popup = CCArticlesInfoLayer::createNonConstInfo(level_ + 1, item->data.get(), CCArticlesInfoLayer::kOtherPlayer,
                                                        true, true, 0);
    else
        popup = CCArticlesInfoLayer::createArticleInfo(level_ + 1, item->articleId, CCArticlesInfoLayer::kCatalogue,
                                                       false, true);
    if (!popup)
        return;
    // Centres the popup over this node: a middle of (400, 300) and a popup of 200 by 100 give
    // (300, 250).
    const Vec2 centre = toWorld(size().center());
    ui::open(ui::add(nullptr, popup, {.at = centre - popup->size().center()}));
}

// Only asks the mailbox; the strip changes when the notice of the taken attachments arrives.
void CCMailInfoNode::onDraw()
{
    const auto* mail = mailbox().getEmailItemByUniqueId(mailId_);
    if (mail && mail->hasAttachment())
        mailbox().drawAttachment(mailId_);
}

// A mail that still has attachments is kept and the player is told to take them first. After a
// deletion, the mailbox's notice moves the node on to another mail.
void CCMailInfoNode::onDelete()
{
    const auto* mail = mailbox().getEmailItemByUniqueId(mailId_);
    if (!mail)
        return;
    if (mail->hasAttachment())
        ui::tip(kTakeAttachmentsFirst);
    else
        mailbox().deleteEmail(mailId_);
}

void CCMailInfoNode::onWrite(bool answer)
{
    // The window is held weakly and may have closed, or was not given at all; then nothing is
    // opened. A new mail is passed on as null, an answer needs the mail it replies to.
    auto* window = window_.get();
    if (!window)
        return;
    const auto* mail = answer ? mailbox().getEmailItemByUniqueId(mailId_) : nullptr;
    if (answer && !mail)
        return;
    window->openCompose(mail);
}
