/*
 * Draws one trade listing as a list cell and handles taps on it. create() lays the cell out once
 * from the listing, and after that the cell keeps only the trade id; entry() finds the listing
 * again for each tap. A tap on the icon shows the article, and a tap elsewhere asks to buy or to
 * take off, depending on the mode. The confirmed steps work on copied values and not on the cell,
 * so they can run after the list has dropped it.
 */
#include "dialogs/trade/CCTradeItemNode.h"

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/trade/DialogInputPassword.h"
#include "dialogs/trade/DialogSceneTrade.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/trade/VXGamePlayerTrade.h"

using engine::Color;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kDays{289};
constexpr TextId kHours{300};
constexpr TextId kMinutes{638};
constexpr TextId kUnderAMinute{939};
constexpr TextId kBuyLead{345};
constexpr TextId kPieces{346};
constexpr TextId kBuyPrice{347};
constexpr TextId kGoldName{308};
constexpr TextId kCoinName{315};
constexpr TextId kOwnListing{355};
constexpr TextId kTakeOffLead{930};

constexpr int kGold = 10030001;
constexpr int kCoin = 10010001;
// An article's kind is its id divided by kKindDivisor, so id 50000123 is kind 50. Kinds 50 to 51,
// both included, are shown from the listing's own data.
constexpr int kFirstEquipmentKind = 50;
constexpr int kLastEquipmentKind = 51;
constexpr int kKindDivisor = 1'000'000;
constexpr Size kQuestionSize{390, 195};
constexpr float kNameWidth = 100;

constexpr Color kLevelColor{28, 165, 0};
constexpr Color kNameColor{93, 61, 9};
constexpr Color kTimeColor{229, 57, 2};

} // namespace

CCTradeItemNode::CCTradeItemNode(int level) : level_(level) {}

CCTradeItemNode* CCTradeItemNode::create(int level, int mode, Size size, const GamePlayerTradeItem* entry)
{
    if (!entry)
        return nullptr;
    auto* cell = engine::make<CCTradeItemNode>(level);
    return cell->initWithData(mode, size, *entry) ? cell : nullptr;
}

engine::Node* CCTradeItemNode::createPriceNode(int amount, float width)
{
    constexpr std::string_view kIcon = "comm/blue_s.png";
    constexpr Size kBox{80, 31};
    const Size icon = ui::pictureSize(kIcon);
    auto* node = ui::node(nullptr, {.size = Size{icon.width + 4 + width, icon.height}});
    ui::sprite(node, kIcon, {.at = {0, icon.height / 2}, .anchor = ui::kLeft});
    // The plate's right edge ends 20 before the node's. With a width of 99.1 its left edge is at
    // icon width + 4 + 99.1 - 100, which is 3.1 past the icon.
    auto* plate = ui::panel(node, "trade/bg_price.png",
                            {.size = kBox,
                             .insets = {20, 9, 20, 9},
                             .at = {node->width() - kBox.width / 2 - 20, node->height() / 2},
                             .anchor = ui::kMiddle});
    ui::label(plate, std::to_string(amount), {.size = 18, .at = ui::kCentered, .anchor = ui::kMiddle});
    return node;
}

// Takes a duration, not a clock time, and shows only its largest unit. Days count the one already
// begun, while hours and minutes round down: 90000 gives 2 days, 86399 gives 23 hours and 119
// gives 1 minute. Zero and negative values end in the last text.
std::string CCTradeItemNode::timeLeftText(int seconds)
{
    if (seconds / 86400 >= 1)
        return std::to_string(seconds / 86400 + 1) + text(kDays);
    if (seconds >= 3600)
        return std::to_string(seconds / 3600) + text(kHours);
    if (seconds >= 60)
        return std::to_string(seconds / 60) + text(kMinutes);
    return text(kUnderAMinute);
}

bool CCTradeItemNode::initWithData(int mode, Size size, const GamePlayerTradeItem& entry)
{
    mode_ = mode;
    tradeId_ = entry.getTradeId();
    setSize(size);

    auto* background =
        ui::panel(this, "mail/bg_email.png",
                  {.size = size, .source = {0, 0, 27, 40}, .insets = {10, 15, 6, 12}, .at = ui::kCentered});
    if (entry.hasPasswd()) {
        const Size lock = ui::pictureSize("trade/lock.png");
        ui::sprite(background, "trade/lock.png",
                   {.at = {size.width - lock.width / 2, size.height - lock.height / 2}, .anchor = ui::kMiddle});
    }

    // These defaults hold the icon's place when none can be made, so the texts and the price,
    // which are placed from iconAt and iconSize, still line up.
    Size iconSize{kIconSide, kIconSide};
    Vec2 iconAt{6, size.height / 2 - kIconSide / 2 + 3};
    if (auto* icon = CCArticleWithCount::createForQuery(entry.getArticleId(), entry.getData())) {
        iconSize = icon->size();
        iconAt = {6, size.height / 2 - iconSize.height / 2 + 3};
        ui::add(this, icon, {.at = iconAt});
        auto* count = CCObjectNum::create(kCountDigits, entry.getCount());
        const Size number = count->size();
        ui::add(
            icon, count,
            {.at = {iconSize.width - number.width - 3, number.height / 2}, .anchor = ui::kBottomLeft, .scale = 0.8f});
    }

    const float lineX = iconAt.x + iconSize.width + 6;
    auto* levelLabel = ui::label(this, "Lv" + std::to_string(entry.getNeedPlayerLv()),
                                 {.size = 18, .color = kLevelColor, .anchor = ui::kLeft});
    // Placed after creation because its position depends on its own height; the name then follows
    // from its width and y.
    levelLabel->setPosition({lineX, size.height - levelLabel->height()});
    // Either the article manager or the article itself may be missing; the name is then empty and
    // the cell is still built.
    const auto* article =
        GameArticlesMgr::getInstance() ? GameArticlesMgr::getInstance()->findArticles(entry.getArticleId()) : nullptr;
    const std::string articleName = article ? article->getName() : std::string{};
    const ui::LabelOptions nameLook{
        .size = 18, .color = kNameColor, .at = {lineX + levelLabel->width() + 7, levelLabel->y()}, .anchor = ui::kLeft};
    // The width is known only once the label exists, so a name wider than 100 at size 18 is
    // removed and made again at 16.
    if (auto* name = ui::label(this, articleName, nameLook); name->width() > kNameWidth) {
        name->removeFromParent();
        auto smaller = nameLook;
        smaller.size = 16;
        ui::label(this, articleName, smaller);
    }

    auto* price = createPriceNode(entry.getPrice(), 99.1f);
    ui::add(this, price, {.at = {lineX, iconAt.y}, .anchor = ui::kBottomLeft});
    auto* timeLeft = ui::label(this, timeLeftText(entry.getEndTime()),
                               {.size = 18,
                                .color = kTimeColor,
                                .at = {size.width - 5, price->y() + price->height() / 2},
                                .anchor = ui::kRight});
    // A long unit is made smaller rather than run into the price's plate, which ends 20 points before its node.
    if (const float room = size.width - 5 - (price->x() + price->width() - 20 + 2);
        room > 0 && timeLeft->width() > room)
        timeLeft->setScale(room / timeLeft->width());

    setTouchEnabled(true);
    setTouchPriority(ui::levelPriority(level_));
    // The touch is left for other receivers too, so a list around the cell can still follow a drag
    // that starts on it.
    setSwallowsTouches(false);
    return true;
}

// Looks the listing up by id on each call, since the stored trade data may have changed since the
// cell was built. Null when the module or the listing is gone, and callers then do nothing.
const GamePlayerTradeItem* CCTradeItemNode::entry() const
{
    const auto* module = findRoleData<VXGamePlayerTrade>();
    return module ? module->getTradeItemByTradeId(tradeId_) : nullptr;
}

bool CCTradeItemNode::ccTouchBegan(const engine::Touch& touch)
{
    // The rectangle marks the icon area; ccTouchEnded() asks tap_ whether the tap belongs to it.
    return tap_.began(*this, touch, engine::Rect{5, 6, kIconSide, kIconSide});
}

void CCTradeItemNode::ccTouchMoved(const engine::Touch& touch)
{
    tap_.moved(touch);
}

void CCTradeItemNode::ccTouchEnded(const engine::Touch&)
{
    if (!tap_.ended())
        return;
    if (tap_.onIcon())
        return onClickImage();
    ui::play(ui::Sound::Click);
    // Mode 0 is buying; every other mode offers to take the listing off.
    if (mode_ == 0)
        onShowBuyDialog();
    else
        onShowTakeOffDialog();
}

void CCTradeItemNode::onClickImage()
{
    const auto* listing = entry();
    if (!listing)
        return;
    const int kind = listing->getArticleId() / kKindDivisor;
    CCArticlesInfoLayer* popup = nullptr;
    if (kind >= kFirstEquipmentKind && kind <= kLastEquipmentKind)
        popup = CCArticlesInfoLayer::createNonConstInfo(level_ + 1, listing->getData(),
                                                        CCArticlesInfoLayer::kOtherPlayer, true, true, 0);
    else
        popup = CCArticlesInfoLayer::createArticleInfo(level_ + 1, listing->getArticleId(),
                                                       CCArticlesInfoLayer::kCatalogue, false, true);
    CCArticlesInfoLayer::openCentered(popup);
}

void CCTradeItemNode::onShowBuyDialog()
{
    const auto* listing = entry();
    const auto* article = listing && GameArticlesMgr::getInstance()
                              ? GameArticlesMgr::getInstance()->findArticles(listing->getArticleId())
                              : nullptr;
    if (!article)
        return;
    // Non-zero means gold and zero means coin. onReqBuyTrade() applies the same rule to choose the
    // currency it checks, so the two must change together.
    const TextId currency = listing->getPriceType() != 0 ? kGoldName : kCoinName;
    const std::string message = formatText(
        "%s {c #00ff00}%d {/c}%s[ {c #0f0fff}%s{/c} ],%s{c #00ff00}%d{/c}%s", text(kBuyLead), listing->getCount(),
        text(kPieces), CCRichText::literal(article->getName()), text(kBuyPrice), listing->getPrice(), text(currency));
    // Copies what the purchase needs, so the callback holds neither the cell nor the listing. The
    // price checked later is therefore the one shown in the question.
    const Offer offer{listing->getTradeId(), listing->getUserId(), listing->getPrice(), listing->getPriceType(),
                      listing->hasPasswd()};
    const int level = level_;
    ui::ask({.text = message, .size = kQuestionSize, .level = level_ + 1, .onOk = [level, offer] {
                 onReqBuyTrade(level, offer);
             }});
}

// The checks run in order: own listing, money, then password, so a player who cannot pay is not
// asked for a password. The amount checked is the listing's price as it stands, not multiplied by
// its count: 20 pieces priced 300 need 300.
void CCTradeItemNode::onReqBuyTrade(int level, const Offer& offer)
{
    if (offer.sellerUserId == ownUserId())
        return ui::tip(kOwnListing);
    if (!GameComm::hasEnoughMoney(offer.priceType != 0 ? kGold : kCoin, offer.price, true))
        return;
    if (offer.password) {
        const int tradeId = offer.tradeId;
        DialogInputPassword::open(level + 1, [tradeId](const std::string& typed) { onInputPwd(tradeId, typed); });
        return;
    }
    // A listing without a password goes through the same request with an empty one.
    buy(offer.tradeId, {});
}

void CCTradeItemNode::onInputPwd(int tradeId, const std::string& typed)
{
    buy(tradeId, typed);
}

void CCTradeItemNode::onReqTakeOff(int tradeId)
{
    roleData<VXGamePlayerTrade>().takeOffItem(tradeId);
    ui::showWait();
}

void CCTradeItemNode::buy(int tradeId, const std::string& password)
{
    // The password is passed on as typed, with no comparison here. The wait display goes up after
    // the request, as it does for taking off.
    roleData<VXGamePlayerTrade>().buyItem(tradeId, password);
    ui::showWait();
}

void CCTradeItemNode::onShowTakeOffDialog()
{
    const auto* listing = entry();
    const auto* article = listing && GameArticlesMgr::getInstance()
                              ? GameArticlesMgr::getInstance()->findArticles(listing->getArticleId())
                              : nullptr;
    if (!article)
        return;
    const std::string message = formatText("%s {c #00ff00}%d {/c}%s[ {c #0f0fff}%s{/c} ]?", text(kTakeOffLead),
                                           listing->getCount(), text(kPieces), CCRichText::literal(article->getName()));
    // A local copy lets the callback capture the id alone and not the cell, which may be gone by
    // the time the player answers.
    const int tradeId = tradeId_;
    ui::ask(
        {.text = message, .size = kQuestionSize, .level = level_ + 1, .onOk = [tradeId] { onReqTakeOff(tradeId); }});
}
