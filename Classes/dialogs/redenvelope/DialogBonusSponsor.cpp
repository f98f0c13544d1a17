/*
 * Lets the player send a red envelope: a choice of 5 or 10 shares, an amount and a wish. The
 * chosen count sets the least amount, which is shown as the amount's placeholder, enforced while
 * typing and tested once more on sending. Sending checks amount, level and money in that order,
 * then starts the wait display and sends the request. The answer ends the wait; a refusal shows
 * its tip and keeps the dialog open, while a success hands the new envelope to the callback and
 * closes it.
 */
#include "dialogs/redenvelope/DialogBonusSponsor.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/redenvelope/DialogBonusRule.h"
#include "engine/Numbers.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGamePlayer.h"
#include "proto/msg_redenvelope.pb.h"

#include <fmt/format.h>

namespace {

constexpr TextId kShares{1113};
constexpr TextId kAmount{1114};
constexpr TextId kAtLeast{1115};
constexpr TextId kWishPlaceholder{1116};
constexpr TextId kBelowLeast{1118};
constexpr TextId kLevelTooLow{1119};
constexpr TextId kDefaultWish{1126};
constexpr TextId kRubies{56};
constexpr TextId kSend{234};

constexpr engine::Size kFrameSize{330, 325};
// Five shares need an amount of at least 50, ten shares 100.
constexpr int kShareWorth = 10; // the least amount of one share
constexpr int kMostAmount = 9999;
constexpr int kLowestLevel = 15;
// Eight digits reach 99999999 at most, which still fits an int when guardAmount reads it.
constexpr int kAmountLength = 8;
constexpr int kWishLength = 10;
constexpr int kDialogZ = 10;
constexpr engine::Color kBrown{84, 52, 0};

int numberIn(const std::string& text)
{
    return engine::leadingInt(text);
}

} // namespace

DialogBonusSponsor::DialogBonusSponsor(int level, int channel)
    : Modal(ui::Level{level}, ui::dim(150)), channel_(channel)
{
    registrations().handlers().on(this, &DialogBonusSponsor::onRspSend);
}

DialogBonusSponsor* DialogBonusSponsor::create(int level, int channel)
{
    auto* dialog = engine::make<DialogBonusSponsor>(level, channel);
    dialog->buildLayout();
    return dialog;
}

// The callback is set before the dialog joins its host. It runs after a successful send; closing
// the dialog or being refused does not call it.
DialogBonusSponsor* DialogBonusSponsor::open(ui::Parent host, int level, int channel, Callback callback)
{
    auto* dialog = create(level, channel);
    dialog->setCallback(std::move(callback));
    return ui::add(host, dialog, {.z = kDialogZ});
}

// Channels 1 to 4 are their own envelope type and other numbers become 0: 3 gives 3, while 7 and
// -1 give 0.
int DialogBonusSponsor::envelopeType(int channel)
{
    return channel >= 1 && channel <= 4 ? channel : 0;
}

// Brings a typed amount into the permitted range. With 5 shares "3" becomes "50", "12000" becomes
// "9999" and "75" stays as typed. An empty text is let through, so that the field can be cleared
// and its placeholder seen.
std::string DialogBonusSponsor::guardAmount(const std::string& typed, int count)
{
    if (typed.empty())
        return typed;
    const int value = numberIn(typed);
    if (value < count * kShareWorth)
        return std::to_string(count * kShareWorth);
    if (value >= 10000)
        return std::to_string(kMostAmount);
    return typed;
}

void DialogBonusSponsor::buildLayout()
{
    auto* frame = ui::panel(this, "commFrame/bg_transf.png", {.size = kFrameSize, .at = ui::kCentered});
    const auto [width, height] = frame->size();
    ui::panel(frame, "commFrame/kuang.png", {.size = {width - 20, height - 60}, .at = {width / 2, height / 2 - 15}});
    ui::panel(frame, "commFrame/kuang2.png", {.size = {width - 34, 150}, .at = {width / 2, height - 130}});
    ui::sprite(frame, "commFrame/titlebg.png", {.at = {width / 2, height - 12}});
    ui::sprite(frame, "bonus/title.png", {.at = {width / 2, height - 12}});
    ui::button(frame,
               {.skin = ui::kCloseBtn, .at = {width - 14, height - 14}, .sound = ui::Sound::Close, .onTap = [this] {
                    close();
                }});

    ui::label(frame, text(kShares), {.color = kBrown, .at = {30, height - 80}, .anchor = ui::kLeft});
    auto* counts = ui::menu<CCMenuSimple>(frame, {.size = frame->size()});
    // Kept because the count tabs live in this menu; their tags, not their captions, decide the
    // count.
    countMenu_ = counts;
    ui::tabs(*counts, {.skin = {"mail/bg_email.png", "mail/bg_email_2.png"},
                       .size = {70, 34},
                       .tabs = {{kFiveTag, "5"}, {kTenTag, "10"}},
                       .color = kBrown,
                       .first = {150, height - 80},
                       .step = {90, 0},
                       .onSelect = [this](int tag) { selectCount(tag == kTenTag ? 10 : 5); }});

    ui::label(frame, text(kAmount), {.color = kBrown, .at = {30, height - 130}, .anchor = ui::kLeft});
    auto* amount = ui::editBox(frame, {.background = "bonus/inputBg.png",
                                       .size = {181, 35},
                                       .fontSize = 18,
                                       .color = kBrown,
                                       .placeholder = text(kAtLeast),
                                       .placeholderShadow = true,
                                       .maxLength = kAmountLength,
                                       .numeric = true,
                                       .tag = kAmountTag,
                                       .at = {120, height - 130},
                                       .anchor = ui::kLeft,
                                       .priority = touchPriority() - 2});
    // Makes the field report its changes to editBoxTextChanged, where the amount is corrected. The
    // wish below gets no such delegate.
    amount->setDelegate(this);
    amount_ = amount;
    // The field runs from 120 to 301, so the picture ends at 297, just inside its right edge.
    ui::sprite(frame, "comm/blue_s.png", {.at = {120 + 181 - 4, height - 130}, .anchor = ui::kRight});

    wish_ = ui::editBox(frame, {.background = "bonus/inputBg.png",
                                .size = {295, 35},
                                .text = text(kDefaultWish),
                                .color = kBrown,
                                .placeholder = text(kWishPlaceholder),
                                .maxLength = kWishLength,
                                .tag = kWishTag,
                                .at = {width / 2, height - 185},
                                .priority = touchPriority() - 2});

    ui::button(frame, {.skin = ui::kHelpBtn, .at = {40, 50}, .sound = ui::Sound::Click, .onTap = [this] {
                           DialogBonusRule::open(this, level() + 1);
                       }});
    // The white caption reads over a dark shadow on the light gold button.
    ui::button(frame, {.skin = ui::kBtn6,
                       .caption = text(kSend),
                       .fontSize = 24,
                       .shadow = true,
                       .at = {width / 2, 50},
                       .sound = ui::Sound::Close,
                       .onTap = [this] { onClickSend(); }});
    // Comes after the amount field is made, because selectCount can write the placeholder only
    // once amount_ is set.
    ui::activateTab(*counts, kFiveTag);
}

// Changes the count and the placeholder but not an amount already typed, so 50 entered for five
// shares stays in the field when ten is picked.
void DialogBonusSponsor::selectCount(int count)
{
    count_ = count;
    if (amount_)
        amount_->setPlaceholder(fmt::format("{}{}{}", text(kAtLeast), count * kShareWorth, text(kRubies)));
}

void DialogBonusSponsor::editBoxTextChanged(engine::EditBox& box, const std::string& typed)
{
    if (box.tag() != kAmountTag)
        return;
    const std::string guarded = guardAmount(typed, count_);
    // Written back only when it differs. A corrected text passes guardAmount unchanged, so a
    // change reported by setText itself would end here and not go round again.
    if (guarded != typed)
        box.setText(guarded);
}

void DialogBonusSponsor::onClickSend()
{
    if (!amount_ || !wish_)
        return;
    const int amount = numberIn(amount_->text());
    std::string wish = wish_->text();
    // Tested again because the guard works on text changes alone: an amount typed for five shares
    // may be too small once ten is chosen.
    if (amount < count_ * kShareWorth)
        return ui::tip(kBelowLeast);
    if (ownRole().getAttr(attr::kLevel) < kLowestLevel)
        return ui::tip(kLevelTooLow);
    if (!GameComm::hasEnoughMoney(kCurrency, amount, true))
        return;
    // A cleared wish is sent as the default one, so the request does not carry an empty name.
    if (wish.empty())
        wish = text(kDefaultWish);
    // From here the wait display stays up until onRspSend ends it, so the checks that can turn the
    // player back all come before it.
    ui::showWait();
    auto request = ownRequest<vx::req_sendredenvelope>();
    request.set_type(static_cast<vx::PB_REDENVELOPETYPE>(envelopeType(channel_)));
    request.set_money(amount);
    request.set_count(count_);
    request.set_name(wish);
    send(request);
}

void DialogBonusSponsor::onRspSend(const vx::rsp_sendredenvelope& answer)
{
    ui::closeWait();
    if (!answer.has_userid() || !answer.has_playerid())
        return;
    // The id is read as a signed number; 0 or below is a refusal.
    const auto envelopeId = static_cast<int>(answer.reid());
    // The dialog stays open with its fields as they were, so the player can change them and send
    // again.
    if (envelopeId <= 0)
        return ui::tip(answer.tip());
    lastEnvelopeId_ = envelopeId;
    // Without a callback the id is just remembered, and the dialog stays open.
    if (!callback_)
        return;
    // The callback may close the chat window and this dialog with it.
    engine::keepForFrame(this);
    callback_({lastEnvelopeId_, answer.name(), answer.tip(), answer.time()});
    close();
}
