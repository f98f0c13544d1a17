// What the chat window sends: typed messages under the channel rules, games, and the red-envelope announcement.

#include "ControlExt/CCTalkExtContent.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "dialogs/items/DialogChoseCount.h"
#include "dialogs/redenvelope/DialogBonusSponsor.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/MenuItem.h"
#include "gamebase/GameComm.h"
#include "gamebase/Saturated.h"
#include "gamebase/SceneTags.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/trade/VXGamePlayerShop.h"

#include <fmt/format.h>

#include <optional>

namespace {

constexpr TextId kLevelTooLow{1057};
constexpr TextId kNoGang{803};
constexpr TextId kNoTeam{976};
constexpr TextId kNoTarget{648};
constexpr TextId kArticleMissing{940};
constexpr TextId kTooPoor{118};
constexpr TextId kTooManyAttachments{912};
constexpr TextId kTooLong{911};
constexpr TextId kNoGameHere{1142};
constexpr TextId kNotInFight{1030};
constexpr TextId kEnvelopeNeedsGang{1139};
// Base of a run of names: kindName adds the kind to it, so kind 3 reads text 152.
constexpr TextId kKindNames{149};

// Checked on the tianlai and world tabs: a role of level 14 gets the tip, one of level 15 may
// send.
constexpr int kLowestWorldLevel = 15;
constexpr int kQuickBuyTab = 5;
constexpr int kCountDialogTag = 160000;
constexpr int kMaxUnits = 99;
// These three are keys for param, so the two article ids and the world price come from the
// configuration and not from code.
constexpr char kTianlaiArticle[] = "tianlaichatarticleid";
constexpr char kPinArticle[] = "chuanwenchatarticleid";
constexpr char kWorldCost[] = "worldchat";

int param(const char* name)
{
    return VXGameConf::getInstance()->getParam(name);
}

// A role without an article list counts as one that does not own the article.
bool ownsArticle(int articleId)
{
    const auto* owned = findRoleData<GamePlayerArticlesList>();
    return owned && owned->findMyArticlesById(articleId);
}

// Missing gang data, no gang and a gang whose id is 0 all count as having no gang.
bool hasGang()
{
    const auto* gang = findRoleData<VXGamePlayerGang>();
    return gang && gang->getMyGang() && gang->getMyGang()->gangId != 0;
}

std::string kindName(int kind)
{
    return text(kKindNames + kind);
}

// TAB, LF and CR would break the line of a bubble.
void flatten(std::string& content)
{
    // Going byte by byte cannot split a UTF-8 character, since the bytes of its longer characters
    // are all above the ASCII range. The length stays the same.
    for (char& each : content)
        if (each == '\t' || each == '\n' || each == '\r')
            each = ' ';
}

} // namespace

// Looks up the open tab's room and chat kind. On false both outputs keep their old values, so
// callers have to stop there. The kind is only the tab's own; the senders replace it when a target
// is set.
bool DialogSceneTalk::channel(std::string& room, int& chatKind) const
{
    struct Channel {
        const char* room; // null for a tab that sends nothing
        int chatKind;
    };
    // By tab; the mention tab writes to the world.
    static constexpr std::array<Channel, kTabCount> kChannels{{
        {room::kScene, gm::CHAT_TYPE_SCENE},
        {room::kTianlai, gm::CHAT_TYPE_TIANLAI},
        {room::kWorld, gm::CHAT_TYPE_WORLD},
        {nullptr, 0},
        {room::kTeam, gm::CHAT_TYPE_TEAM},
        {room::kGang, gm::CHAT_TYPE_GANG},
        {room::kFriend, gm::CHAT_TYPE_PRIVATE},
        {room::kEnemy, gm::CHAT_TYPE_PRIVATE},
        {room::kWorld, gm::CHAT_TYPE_WORLD},
    }};
    // The table is indexed by tab number. This ties the empty row to the system tab and the last
    // row to the mention tab, so reordering the tabs stops the build instead of sending to the
    // wrong room.
    static_assert(kSystem == 3 && kMention == kTabCount - 1);
    // The range is tested before the index is used, and the null room is caught before it could be
    // assigned to a string.
    if (tab_ < 0 || tab_ >= kTabCount || !kChannels[static_cast<std::size_t>(tab_)].room)
        return false;
    const Channel& chosen = kChannels[static_cast<std::size_t>(tab_)];
    room = chosen.room;
    chatKind = chosen.chatKind;
    return true;
}

// True means that a tip has been shown and the caller should just return. The friend and enemy
// tabs need a target unless the message is pinned, because a pinned one goes to a room and not to
// a person.
bool DialogSceneTalk::refusesWriting() const
{
    const bool hasTarget = targetUserId_ != 0 && targetPlayerId_ != 0;
    if (tab_ == kGang && !hasGang())
        ui::tip(kNoGang);
    else if (tab_ == kTeam && !ownRole().isHasTeam())
        ui::tip(kNoTeam);
    else if ((tab_ == kFriend || tab_ == kEnemy) && !hasTarget && !pinned_)
        ui::tip(kNoTarget);
    else
        return false;
    return true;
}

// Only checks that the role has what the message costs; nothing is deducted here. A pinned message
// needs the pin article even when a target is set. Otherwise a target makes the message free, the
// tianlai tab needs its article, and the world and mention tabs need coins.
bool DialogSceneTalk::canPay(bool pinned)
{
    const bool hasTarget = targetUserId_ != 0 && targetPlayerId_ != 0;
    std::optional<int> article;
    if (pinned)
        article = param(kPinArticle);
    else if (!hasTarget && tab_ == kTianlai)
        article = param(kTianlaiArticle);
    // An article decides the matter alone: a role that lacks it is offered a purchase, and this
    // message is not sent even if the purchase follows.
    if (article) {
        if (ownsArticle(*article))
            return true;
        offerQuickBuy(*article);
        return false;
    }
    // Having exactly the price is enough: at a cost of 100, 99 coins are refused and 100 pass.
    if (!pinned && !hasTarget && (tab_ == kWorld || tab_ == kMention) &&
        ownRole().getAttr(attr::kCoin) < param(kWorldCost)) {
        ui::tip(kTooPoor);
        return false;
    }
    return true;
}

// Opens a purchase dialog if the quick-buy tab sells the article and the role can pay for at least
// one. In all other cases it shows the article's name followed by the missing-article text.
void DialogSceneTalk::offerQuickBuy(int articleId)
{
    const auto* shop = findRoleData<VXGamePlayerShop>();
    const auto* offer = shop ? shop->getShopItemByArticlesId(kQuickBuyTab, articleId) : nullptr;
    if (offer && GameComm::hasEnoughMoney(offer->getPriceId(), offer->getPrice(), false)) {
        // Removes the dialog of an earlier attempt, so repeated taps on send do not stack dialogs
        // under one tag.
        removeChildByTag(kCountDialogTag);
        // The limit is the smaller of what the money buys and 99: money for 250 units still gives
        // 99, money for 7 gives 7.
        const int affordable = std::min(GameComm::howManyCanBuy(offer->getPriceId(), offer->getPrice()), kMaxUnits);
        if (auto* dialog = DialogChoseCount::open(this, level() + 1, articleId, affordable, DialogChoseCount::kBuy,
                                                  {.tag = kCountDialogTag, .z = 10})) {
            dialog->setUseData(offer->getShopId(), 0);
            dialog->changeCount(1);
            dialog->setUnitPriceAndType(offer->getPrice(), offer->getPriceId());
        }
        return;
    }
    // With no template for the id the name is empty and the tip shows the general text alone.
    const auto* article = findTemplate(articleId);
    ui::tip(fmt::format("{}{}", article ? article->getName() : std::string(), text(kArticleMissing)));
}

// Runs the checks from cheap to costly and touches the input only after all have passed, so a
// refused message stays in the edit box with its attachments.
void DialogSceneTalk::onClickSend()
{
    const int level = ownRole().getAttr(attr::kLevel);
    if ((tab_ == kTianlai || tab_ == kWorld) && level < kLowestWorldLevel)
        return ui::tip(kLevelTooLow);
    ui::play(ui::Sound::Click);
    const std::string typed = editBox_->text();
    if (typed.empty())
        return;
    if (refusesWriting())
        return;
    const bool hasTarget = targetUserId_ != 0 && targetPlayerId_ != 0;

    std::string room;
    int chatKind = 0;
    if (!channel(room, chatKind) || !canPay(pinned_))
        return;
    // A target turns the message private on whatever tab is open, while the room stays the one of
    // the tab.
    if (hasTarget)
        chatKind = gm::CHAT_TYPE_PRIVATE;
    // Comes after the target test so that it wins: a pinned message goes out as a rumour in the
    // tianlai room, with zero target ids and no target name.
    if (pinned_) {
        room = room::kTianlai;
        chatKind = gm::CHAT_TYPE_RUMOUR;
    }

    // The conversion reads attachments_ to replace the placeholders, so the list may be cleared
    // only afterwards. Flattening comes last and so covers the text of the attachments too.
    dealWithEditBoxString();
    attachments_.clear();
    flatten(markup_);
    const bool isPrivate = chatKind == gm::CHAT_TYPE_PRIVATE;
    roleData<VXGamePlayerRoomList>().chat(room, static_cast<gm::ChatType>(chatKind), pinned_ ? 0 : targetUserId_,
                                          pinned_ ? 0 : targetPlayerId_, markup_,
                                          isPrivate ? targetName_ : std::string());
    markup_.clear();
    editBox_->setText("");
    setPinned(false);
}

void DialogSceneTalk::dealWithEditBoxString()
{
    markup_ = markup::convert(editBox_->text(), attachments_, kindName);
}

// Sends a throw at once as a message of its own. The content comes from markup::game, so text
// already typed and its attachments stay in place for a later send.
void DialogSceneTalk::sendGame(int kind, int value)
{
    const int level = ownRole().getAttr(attr::kLevel);
    if ((tab_ == kTianlai || tab_ == kWorld) && level < kLowestWorldLevel)
        return ui::tip(kLevelTooLow);
    // The system tab has no room, so channel would refuse without a word; this gives the player a
    // reason first.
    if (tab_ == kSystem)
        return ui::tip(kNoGameHere);
    if (refusesWriting())
        return;
    const bool hasTarget = targetUserId_ != 0 && targetPlayerId_ != 0;

    std::string room;
    int chatKind = 0;
    if (!channel(room, chatKind) || !canPay(false))
        return;
    if (hasTarget)
        chatKind = gm::CHAT_TYPE_PRIVATE;
    const bool isPrivate = chatKind == gm::CHAT_TYPE_PRIVATE;
    roleData<VXGamePlayerRoomList>().chat(room, static_cast<gm::ChatType>(chatKind), pinned_ ? 0 : targetUserId_,
                                          pinned_ ? 0 : targetPlayerId_, markup::game(kind, value),
                                          isPrivate ? targetName_ : std::string());
    setPinned(false);
}

void DialogSceneTalk::onClickFaces()
{
    constexpr int kPickerTag = 170000;
    // Clears the picker of an earlier tap, so that at most one is open under this tag.
    removeChildByTag(kPickerTag);
    auto* picker = CCTalkExtContent::create(MakeDelegate(this, &DialogSceneTalk::onPick), level() + 1, true);
    ui::add(this, picker, {.tag = kPickerTag, .at = {338, 78}, .z = 5});
}

// Games are sent straight away. Other picks are stored as markup in attachments_, while the edit
// box gets a readable placeholder that dealWithEditBoxString later exchanges for the markup.
void DialogSceneTalk::onPick(const TalkExtPick& pick)
{
    if (pick.kind == TalkExtPick::kFingerGuess)
        return sendGame(markup::kFingerGuess, pick.first);
    if (pick.kind == TalkExtPick::kDie)
        return sendGame(markup::kDie, pick.first);
    // Games have returned before this point, so a full attachment list does not stop them.
    if (std::ssize(attachments_) >= markup::kMostAttachments)
        return ui::tip(kTooManyAttachments);

    std::string segment;
    switch (pick.kind) {
    case TalkExtPick::kFace:
        segment = markup::face(pick.first);
        break;
    case TalkExtPick::kItem:
        segment = markup::item(pick.first, pick.second);
        break;
    case TalkExtPick::kPet:
        segment = markup::pet(pick.first, pick.second);
        break;
    case TalkExtPick::kPosition: {
        const auto* map = CCMyMap::shareMyMap(false);
        const auto* player = CCMyPlayer::getMyPlayer(false);
        // Without a player node the position is 0,0, and without a loaded map the map id comes
        // from the role's attributes.
        const engine::Vec2 at = player ? player->position() : engine::Vec2{};
        segment = markup::position(map ? map->getCurMapId() : ownRole().getAttr(attr::kMapId), saturatedWhole(at.x),
                                   saturatedWhole(at.y));
        break;
    }
    case TalkExtPick::kTrade:
        segment = markup::market(pick.first, pick.second);
        break;
    default:
        return;
    }
    // The index is the place the attachment is about to take in the list, and it is written into
    // the placeholder too, so the two must agree.
    const int index = static_cast<int>(attachments_.size());
    // Markup kinds are numbered one above the picker's: a picker kind of 2 is stored as 3 and
    // named by text 152.
    const int kind = pick.kind + 1;
    const std::string placeholder = markup::placeholder(index, kindName(kind));
    const std::string& typed = editBox_->text();
    const int count = GameComm::CalTextCount(typed);
    // Placeholders count as typed text. The test comes before the push, so a refused pick leaves
    // no attachment without a placeholder.
    if (count >= kMostTyped || count + GameComm::CalTextCount(placeholder) > kMostTyped)
        return ui::tip(kTooLong);
    attachments_.push_back({index, kind, std::move(segment)});
    editBox_->setText(typed + placeholder);
}

void DialogSceneTalk::onClickRedEnvelope()
{
    ui::play(ui::Sound::Click);
    const auto* scene = engine::director().runningScene();
    if (scene && scene->tag() == tags::kFightScene)
        return ui::tip(kNotInFight);
    // Envelope channels have their own numbers, unlike the tabs and chat kinds. Tabs other than
    // these three send no envelopes and return silently.
    int envelopeChannel = 0;
    if (tab_ == kTianlai)
        envelopeChannel = 4;
    else if (tab_ == kWorld)
        envelopeChannel = 3;
    else if (tab_ == kGang)
        envelopeChannel = 2;
    else
        return;
    if (envelopeChannel == 2 && !hasGang())
        return ui::tip(kEnvelopeNeedsGang);
    // The announcement waits for the dialog's report of a sent envelope, because its content needs
    // the envelope id and number given there.
    DialogBonusSponsor::open(this, level() + 1, envelopeChannel, [this](const DialogBonusSponsor::ST_BonusInfo& sent) {
        onBonusSent(sent.envelopeId, sent.name, sent.time);
    });
}

void DialogSceneTalk::onBonusSent(int envelopeId, std::string_view wish, std::uint32_t number)
{
    const std::string content = markup::envelopeAnnouncement(envelopeId, number, wish);
    auto& list = roleData<VXGamePlayerRoomList>();
    if (tab_ == kTianlai)
        list.chatForBonus(room::kTianlai, gm::CHAT_TYPE_TIANLAI, content);
    else if (tab_ == kWorld)
        list.chatForBonus(room::kWorld, gm::CHAT_TYPE_WORLD, content);
    else if (tab_ == kGang)
        list.chatForBonus(room::kGang, gm::CHAT_TYPE_GANG, content);
}

void DialogSceneTalk::onClickPin()
{
    setPinned(!pinned_);
}

// Changes flag and button picture together. Setting pinned_ directly would leave the button
// showing the old state.
void DialogSceneTalk::setPinned(bool pinned)
{
    pinned_ = pinned;
    pinButton_->setNormalImage(ui::sprite(nullptr, pinned_ ? "talk/top.png" : "talk/distop.png"));
}
