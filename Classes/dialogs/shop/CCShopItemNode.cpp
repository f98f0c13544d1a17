#include "dialogs/shop/CCShopItemNode.h"

#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/items/DialogChoseCount.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/trade/VXGamePlayerShop.h"

using engine::Color;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kUnitsLeft{288};
constexpr TextId kSoldOut{462};

constexpr Color kTextColor{90, 60, 10};
constexpr Color kUnitsColor{255, 0, 0};
constexpr Size kPriceFrame{115, 23};
constexpr float kIconSide = 51;
constexpr int kAboveCells = 5;
constexpr int kSoldSingly = 1;
constexpr int kHot = 2;
constexpr int kNew = 4;
constexpr std::size_t kLongName = 19;

std::string_view currencyIcon(int currency)
{
    switch (currency) {
    case article::kCoin:
        return "comm/coin.png";
    case article::kGold:
    case article::kAnyGold:
        return "comm/redAndblue.png";
    case article::kUserGold:
        return "comm/blue_s.png";
    case article::kHonour:
        return "arena/badge.png";
    default:
        return {};
    }
}

} // namespace

CCShopItemNode::CCShopItemNode(int level) : level_(level) {}

CCShopItemNode* CCShopItemNode::create(const GamePlayerShopItem* good, int level, Size size)
{
    if (!good)
        return nullptr;
    auto* cell = engine::make<CCShopItemNode>(level);
    return cell->init(*good, size) ? cell : nullptr;
}

int CCShopItemNode::maxUnits(const GamePlayerShopItem& good)
{
    if (good.getSellStatus() == kSoldSingly)
        return 1;
    const int affordable = GameComm::howManyCanBuy(good.getPriceId(), good.getPrice());
    const int cap = good.getCount() == GamePlayerShopItem::kUnlimited ? kMaxUnits : good.getCount();
    return std::max(std::min(affordable, cap), 0);
}

bool CCShopItemNode::init(const GamePlayerShopItem& good, Size size)
{
    shopId_ = good.getShopId();
    tab_ = good.getshopType();
    setSize(size);
    setTouchEnabled(true);
    setTouchPriority(ui::levelPriority(level_) - kAboveCells);
    setSwallowsTouches(false);

    auto* background =
        ui::panel(this, "mail/bg_email.png", {.size = size, .insets = {5, 5, 5, 5}, .at = ui::kCentered});
    const auto* article = findTemplate(good.getArticleId());
    if (!article)
        return true;

    auto* icon = CCArticleWithCount::create(good.getArticleId(), 1, kArticleCell, kCountDigits);
    const Size iconSize = icon->size();
    const Vec2 iconAt{5, size.height / 2 - iconSize.height / 2};
    ui::add(this, icon, {.at = iconAt});

    const float nameX = iconSize.width / 2 + iconSize.height / 2 + 22;
    const std::string& name = article->getName();
    auto* nameLabel = ui::label(
        this, name, {.size = name.size() > kLongName ? 18.0f : 20.0f, .color = kTextColor, .anchor = ui::kLeft});
    nameLabel->setPosition({nameX, size.height - nameLabel->height() * 2 / 3});
    // A name longer than the cell is made smaller rather than run over its edge.
    if (const float room = size.width - nameX - 4; nameLabel->width() > room && room > 0)
        nameLabel->setScale(room / nameLabel->width());
    ui::label(this, GameComm::selectArticleType(good.getArticleId()).value_or(std::string{}),
              {.size = 18, .color = kTextColor, .at = {nameX, size.height / 2 + 4}, .anchor = ui::kLeft});

    auto* price = ui::panel(
        this, "login/frame1.png",
        {.size = kPriceFrame, .insets = {10, 10, 20, 20}, .at = {nameX, iconAt.y}, .anchor = ui::kBottomLeft});
    if (const auto picture = currencyIcon(good.getPriceId()); !picture.empty())
        ui::sprite(price, picture, {.at = {0, kPriceFrame.height / 2}, .anchor = ui::kMiddle});
    ui::label(price, std::to_string(good.getPrice()), {.size = 20, .at = ui::kCentered, .anchor = ui::kMiddle});

    if (good.getshopType() == shop::kRotating)
        ui::label(this, formatText("%s\n(%d)", text(kUnitsLeft), good.getCount()),
                  {.size = 18,
                   .color = kUnitsColor,
                   .at = {nameX + kPriceFrame.width + 2, iconAt.y},
                   .anchor = ui::kBottomLeft});

    if (good.getSellStatus() == kHot || good.getSellStatus() == kNew)
        ui::sprite(background, good.getSellStatus() == kHot ? "shop/hotnew.png" : "shop/newnew.png",
                   {.at = {0, size.height}, .anchor = ui::kTopLeft});
    return true;
}

const GamePlayerShopItem* CCShopItemNode::good() const
{
    const auto* module = findRoleData<VXGamePlayerShop>();
    return module ? module->getShopItemByShopId(tab_, shopId_) : nullptr;
}

bool CCShopItemNode::ccTouchBegan(const engine::Touch& touch)
{
    return tap_.began(*this, touch, engine::Rect{5, 6, kIconSide, kIconSide});
}

void CCShopItemNode::ccTouchMoved(const engine::Touch& touch)
{
    tap_.moved(touch);
}

void CCShopItemNode::ccTouchEnded(const engine::Touch&)
{
    if (!tap_.ended())
        return;
    if (tap_.onIcon()) {
        ui::play(ui::Sound::Click);
        return onClickImage();
    }
    onMenuItemCallBack();
}

void CCShopItemNode::onClickImage()
{
    const auto* offer = good();
    if (!offer)
        return;
    CCArticlesInfoLayer::openCentered(CCArticlesInfoLayer::createArticleInfo(
        level_ + 1, offer->getArticleId(), CCArticlesInfoLayer::kCatalogue, true, true));
}

void CCShopItemNode::onMenuItemCallBack()
{
    ui::play(ui::Sound::Click);
    const auto* offer = good();
    if (!offer || !findTemplate(offer->getArticleId()))
        return;
    if (offer->getCount() == 0)
        return ui::tip(kSoldOut);
    auto* dialog =
        DialogChoseCount::open(nullptr, level_ + 1, offer->getArticleId(), maxUnits(*offer), DialogChoseCount::kBuy);
    if (!dialog)
        return;
    dialog->setUseData(offer->getShopId(), 0);
    dialog->setUnitPriceAndType(offer->getPrice(), offer->getPriceId());
}
