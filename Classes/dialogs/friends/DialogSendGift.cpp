/*
 * Lets the player pick a receiver and an amount of a gift item, and asks the friend logic to send
 * it. The bag is observed, and each notice rebuilds the choices, from which the gift list takes
 * its rows. DialogContent is that drop-down for both fields: it maps a picked row back to a friend
 * or a choice by its index, so rows and data must keep the same order. The picks are held in
 * receiver_ and chosen_, where zero ids mean that nothing is picked, and onSend() checks both
 * before it sends.
 */
#include "dialogs/friends/DialogSendGift.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "logic/friends/VXGamePlayerFriend.h"

#include <fmt/format.h>
#include <map>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kFriend{274};
constexpr TextId kGift{275};
constexpr TextId kSend{276};
constexpr TextId kNotAFriend{425};
constexpr TextId kNoGift{426};
constexpr TextId kNoReceiver{796};
constexpr TextId kNoGiftChosen{797};

constexpr float kScale = 1.3f;
constexpr Size kPanel{400 * kScale, 230 * kScale};
constexpr Size kField{240 * kScale, 39 * kScale};
// Already a design value × 1.3, as the arrows' 19.5 is.
constexpr float kFieldX = 117;
// As wide as the field, 312, and 195 high. The inset below comes to 6.5, which leaves 182 for the
// rows.
constexpr Size kList{240 * kScale, 150 * kScale};
// The rows' view, 140 high, lies in the middle of the list's box.
constexpr float kListInset = (150 - 140) * kScale / 2;
constexpr engine::Color kCaption{117, 86, 40};

// Used for the field and for the list's rows, so a choice reads the same in both: nine of an item
// named Tea give "Tea X 9".
std::string giftText(const DialogSendGift::GiftChoice& choice)
{
    return fmt::format("{} X {}", choice.name, choice.amount);
}

} // namespace

DialogSendGift* DialogSendGift::create(int level, const char* name, int userId, int playerId)
{
    auto* dialog = engine::make<DialogSendGift>(level);
    // Without a name the ids are ignored and the receiver stays 0, 0, which onSend() refuses.
    if (name)
        dialog->receiver_ = {userId, playerId};
    dialog->build(name);
    return dialog;
}

DialogSendGift* DialogSendGift::open(int level, const char* name, int userId, int playerId)
{
    auto* dialog = create(level, name, userId, playerId);
    GameComm::addDialogSceneToMainLayer(dialog);
    return dialog;
}

void DialogSendGift::build(const char* name)
{
    // The handler captures this dialog, so the registration is handed to registrations() and not
    // dropped.
    registrations() += roleData<GamePlayerBag>().appendObserver(MakeDelegate(this, [this] { rebuildGiftChoices(); }));
    ui::colorLayer(this, ui::dim(150));
    auto* panel = ui::node(this, {.size = kPanel, .tag = kPanelTag, .at = ui::kCentered, .anchor = ui::kMiddle});
    ui::panel(panel, "commFrame/3.png", {.size = kPanel - Size{10, 10}, .at = ui::kCentered, .anchor = ui::kMiddle});
    ui::colorLayer(panel, {180, 149, 103, 255}, {.size = Size{kPanel.width, 71.5f}});
    ui::panel(panel, "commFrame/kuang2.png",
              {.size = kPanel,
               .source = {0, 0, 128, 128},
               .insets = {42, 42, 44, 44},
               .at = ui::kCentered,
               .anchor = ui::kMiddle});
    ui::panel(panel, "commFrame/kuang3.png", {.size = kPanel, .at = ui::kCentered, .anchor = ui::kMiddle});

    const float titleHeight = ui::pictureSize("commFrame/titlebg.png").height;
    // Leaves 10 plus the backing's whole height above its middle: with a height of 30 the middle
    // lies at 299 - 10 - 30 = 259.
    const Vec2 titleAt{kPanel.width / 2, kPanel.height - 10 - titleHeight};
    ui::sprite(panel, "commFrame/titlebg.png", {.at = titleAt, .anchor = ui::kMiddle});
    ui::sprite(panel, "talk/gift.png", {.at = titleAt, .anchor = ui::kMiddle});

    // Both fields must be built before the lines that follow, since those write to the labels that
    // buildField() stores in the two members.
    buildField(*panel, 155 * kScale, kFriendFieldTag, receiverLabel_, DialogContent::kFriends);
    buildField(*panel, 100 * kScale, kGiftFieldTag, giftLabel_, DialogContent::kGifts);
    receiverLabel_->setText(name ? name : "");
    rebuildGiftChoices();

    ui::button(panel, {.skin = ui::kCloseBtn,
                       .size = {50, 50},
                       .at = {kPanel.width - 5, kPanel.height - 5},
                       .anchor = ui::kMiddle,
                       .scale = 0.85f,
                       .sound = ui::Sound::Click,
                       .onTap = [this] { close(); }});
    ui::controlButton(panel, {.skin = ui::kBtn4,
                              .size = {110, 42},
                              .caption = text(kSend),
                              .at = {kPanel.width / 2, 10},
                              .anchor = ui::kBottom,
                              .zoom = true,
                              .sound = ui::Sound::Click,
                              .onTap = [this] { onSend(); }});
}

// Builds one caption, field and arrow. `shown` refers to the member that is to hold the field's
// label. `kind` is an int because DialogContent is declared after this class in the header;
// openList() casts it back.
void DialogSendGift::buildField(Node& panel, float y, int tag, engine::Label*& shown, int kind)
{
    ui::label(panel, text(kind == DialogContent::kFriends ? kFriend : kGift),
              {.size = 24, .color = kCaption, .at = {26 * kScale, y}, .anchor = ui::kLeft});
    auto* field = ui::controlButton(panel, {.skin = {"commFrame/input.png"},
                                            .size = kField,
                                            .tag = tag,
                                            .at = {kFieldX, y},
                                            .anchor = ui::kLeft,
                                            .onTap = [this, kind] { openList(kind); }});
    // The white choice reads over a dark shadow on the light field.
    shown = ui::label(field, "", {.shadow = true, .at = ui::kCentered, .anchor = ui::kMiddle, .z = 1});
    // The arrow opens the same list as the field. Its middle lies at 117 + 312 + 19.5 = 448.5 of
    // the panel's 520.
    ui::button(panel, {.skin = {"comm/down.png"},
                       .size = {16, 16},
                       .at = {kFieldX + kField.width + 19.5f, y},
                       .anchor = ui::kMiddle,
                       .sound = ui::Sound::Click,
                       .onTap = [this, kind] { openList(kind); }});
}

// Runs at build time and whenever the bag reports a change. It gathers the gift items, offers up
// to three amounts of each, and then makes sure that the chosen gift is still among the choices.
void DialogSendGift::rebuildGiftChoices()
{
    choices_.clear();
    const auto& bag = roleData<GamePlayerBag>();
    const auto& owned = roleData<GamePlayerArticlesList>();
    // Keyed by sequence id, so an item found in two cells counts once and the choices are ordered
    // by id, not by cell.
    std::map<int, const GamePlayerArticlesItem*> gifts;
    for (int index = 0; index < bag.getCellCount(); ++index) {
        const auto* cell = bag.getCell(index);
        const auto* item = cell && !cell->isEmpty() ? owned.findMyArticles(cell->getArticlesSeqId()) : nullptr;
        // Both ends of the gift range are included.
        if (item && item->articlesId >= kFirstGift && item->articlesId <= kLastGift)
            gifts.emplace(item->seqId, item);
    }
    for (const auto& [seqId, item] : gifts) {
        const auto* article = GameArticlesMgr::getInstance()->findArticles(item->articlesId);
        const std::string name = article ? article->getName() : std::string{};
        // The second number is the amount less one, so an amount is offered when the item has at
        // least that many: a count of 12 gives 1 and 9, a count of 120 gives all three.
        for (const auto& [amount, above] : {std::pair{1, 0}, std::pair{9, 8}, std::pair{99, 98}}) {
            if (item->count > above)
                choices_.push_back({seqId, amount, name});
        }
    }
    if (choices_.empty()) {
        giftLabel_->setText(text(kNoGift));
        // Clearing the choice makes onSend() refuse, and lets the first gift that arrives later be
        // picked by the branch below.
        chosen_ = {};
    } else if (std::ranges::find(choices_, chosen_) == choices_.end()) {
        // Choices compare by id and amount, not by name. If 9 of an item were chosen and its count
        // falls from 12 to 8, that choice is gone and the first in the list takes its place. At
        // the start this also preselects a gift.
        chosen_ = choices_.front();
        giftLabel_->setText(giftText(chosen_));
    }
}

void DialogSendGift::openList(int kind)
{
    // The list lies one level above the dialog. The callback handles only gifts, because a friend
    // needs two ids and a row gives one number; pick() calls chooseFriend() for those.
    ui::add(this, DialogContent::create(
                      level() + 1, static_cast<DialogContent::Kind>(kind),
                      [this](DialogContent::Kind chosen, int value) {
                          if (chosen == DialogContent::kGifts)
                              chooseGift(value);
                      },
                      *this));
}

void DialogSendGift::chooseFriend(Friend chosen)
{
    // Looked up again because the friend may have gone since the list was opened. In that case the
    // previous receiver is kept.
    const auto* entry = roleData<VXGamePlayerFriend>().getFriendByUserId(chosen.userId, chosen.playerId);
    if (!entry)
        return ui::tip(kNotAFriend);
    receiverLabel_->setText(entry->getNickname());
    receiver_ = {entry->getUserId(), entry->getPlayerId()};
}

void DialogSendGift::chooseGift(int index)
{
    // The bag may have changed while the list was open and left fewer choices; an index beyond
    // them is ignored.
    if (index < 0 || index >= std::ssize(choices_))
        return;
    chosen_ = choices_[index];
    giftLabel_->setText(giftText(chosen_));
}

void DialogSendGift::onSend()
{
    if (receiver_.userId == 0 || receiver_.playerId == 0)
        return ui::tip(kNoReceiver);
    if (chosen_.seqId == 0 || chosen_.amount == 0)
        return ui::tip(kNoGiftChosen);
    // The choice holds the sequence id, but the request needs the article id, so the item is
    // looked up now. One that has left the role's articles counts as no gift chosen.
    const auto* item = roleData<GamePlayerArticlesList>().findMyArticles(chosen_.seqId);
    if (!item)
        return ui::tip(kNoGiftChosen);
    ui::showWait();
    roleData<VXGamePlayerFriend>().giveGiftToFriend(receiver_.userId, receiver_.playerId, item->articlesId,
                                                    chosen_.amount);
}

// The drop-down list

namespace {

// The friends whose friendship is accepted, with both ids, so that the gift goes to this role of the account.
std::vector<DialogSendGift::Friend> acceptedFriends()
{
    std::vector<DialogSendGift::Friend> found;
    auto& friends = roleData<VXGamePlayerFriend>();
    for (int index = 0; index < friends.getFriendItemCount(); ++index) {
        const auto* entry = friends.getFriend(index);
        if (entry && entry->isFriend())
            found.push_back({entry->getUserId(), entry->getPlayerId()});
    }
    return found;
}

// Only the index of a row comes back from the list, so these rows follow the order of
// acceptedFriends() or of giftChoices().
std::vector<std::string> rowsOf(DialogContent::Kind kind, const DialogSendGift& dialog)
{
    std::vector<std::string> rows;
    if (kind == DialogContent::kFriends) {
        auto& friends = roleData<VXGamePlayerFriend>();
        for (const auto& chosen : acceptedFriends())
            rows.push_back(friends.getFriendByUserId(chosen.userId, chosen.playerId)->getNickname());
    } else {
        for (const auto& choice : dialog.giftChoices())
            rows.push_back(giftText(choice));
    }
    return rows;
}

// The result is used as the list's top left corner, so the list starts at half the field's height
// and covers its lower half.
Vec2 fieldTopLeft(DialogContent::Kind kind, DialogSendGift& dialog)
{
    const Node* field = dialog.childByTag(DialogSendGift::kPanelTag)
                            ->childByTag(kind == DialogContent::kFriends ? DialogSendGift::kFriendFieldTag
                                                                         : DialogSendGift::kGiftFieldTag);
    // Where the field is placed: the middle of its left edge.
    return field ? field->toWorld({0, field->height() / 2}) : Vec2{};
}

} // namespace

// A friend's row is 45.5 high and a gift's 28.6, so four friends fill the view of 182. The base is
// constructed before kind_, callback_ and dialog_, so onPick may run only after construction, and
// the arguments for the base use the parameter `kind`.
DialogContent::DialogContent(int level, Kind kind, std::function<void(Kind, int)> callback, DialogSendGift& dialog)
    : PickList({.size = kList,
                .rowHeight = (kind == kFriends ? 35 : 22) * kScale,
                .inset = kListInset,
                .rows = rowsOf(kind, dialog),
                .topLeft = fieldTopLeft(kind, dialog),
                .priority = ui::levelPriority(level),
                .rowSound = ui::Sound::Click,
                .onPick =
                    [this](int index) {
                        pick(index);
                        return true;
                    }}),
      kind_(kind), callback_(std::move(callback)), dialog_(&dialog)
{
    // Gathered in the same way as the rows just before, so index and friend agree. The copy also
    // keeps a row tied to its friend if the friend list changes while this one is open.
    if (kind == kFriends)
        friends_ = acceptedFriends();
}

DialogContent* DialogContent::create(int level, Kind kind, std::function<void(Kind, int)> callback,
                                     DialogSendGift& dialog)
{
    auto* list = engine::make<DialogContent>(level, kind, std::move(callback), dialog);
    list->build();
    return list;
}

void DialogContent::pick(int index)
{
    if (kind_ == kFriends) {
        // The list holds the dialog weakly; once the dialog is gone, a pick of a friend does
        // nothing.
        if (auto* dialog = dialog_.get(); dialog && index < std::ssize(friends_))
            dialog->chooseFriend(friends_[index]);
    } else if (callback_) {
        callback_(kGifts, index);
    }
}
