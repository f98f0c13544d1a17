/*
 * Builds a modal shop that lists the honour goods of the role's shop module as a scrolled grid,
 * three cells to a row. Two observers on that module drive it: arriving goods rebuild the whole
 * grid, and a finished purchase shows a tip. The grid is also filled once while the dialog is set
 * up, from whatever the module holds by then. A tap on an icon opens the item popup, and a tap on
 * the exchange button hands the item's shop id and price to the count chooser.
 */
#include "dialogs/arena/DialogHornorShop.h"

#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/items/DialogChoseCount.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/trade/VXGamePlayerShop.h"

#include <ctime>

using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kPrice{239};
constexpr TextId kBought{250};
constexpr TextId kExchange{352};
constexpr TextId kResets{427};
constexpr TextId kToday{428};
constexpr TextId kTomorrow{429};
constexpr TextId kResetTime{430};

constexpr Size kPanelSize{600, 280};
constexpr Size kViewSize{560, 200};
constexpr int kColumns = 3;
constexpr float kColumnStep = 195;
// Both ends count as skill books: 19000000 up to and including 19999999.
constexpr int kSkillBooks = 19000000;
constexpr int kSkillBookSpan = 999999;
constexpr int kEveningHour = 21;
// The item popup's level, whose priority lies above the shop's: the shop swallows every touch at -129.
constexpr int kPopupLevel = 1;

VXGamePlayerShop& shopModule()
{
    return roleData<VXGamePlayerShop>();
}

} // namespace

// The dialog listens at -129, one behind its own buttons and list at -130, so those get a touch
// before the dialog swallows it.
DialogHornorShop::DialogHornorShop() : Modal(ui::Priority{kPriority + 1}, ui::dim(150)) {}

DialogHornorShop* DialogHornorShop::create()
{
    // Checked before anything is built, because initSelf takes the module by reference and has no
    // way to cope without one.
    if (!findRoleData<VXGamePlayerShop>())
        return nullptr;
    auto* dialog = engine::make<DialogHornorShop>();
    return dialog->initSelf() ? dialog : nullptr;
}

DialogHornorShop* DialogHornorShop::open()
{
    auto* dialog = create();
    if (dialog)
        GameComm::addDialogSceneToMainLayer(dialog);
    return dialog;
}

// The hour picks the middle word: 20 still gives the text for today, 21 already the one for
// tomorrow.
std::string DialogHornorShop::getResetTimeTip(int hour)
{
    return formatText("%s%s%s", text(kResets), text(hour < kEveningHour ? kToday : kTomorrow), text(kResetTime));
}

std::string DialogHornorShop::iconOf(int articleId, std::string_view image)
{
    const bool skillBook = articleId >= kSkillBooks && articleId <= kSkillBooks + kSkillBookSpan;
    return formatText(skillBook ? "skill/%s.png" : "equip/%s.png", image);
}

bool DialogHornorShop::initSelf()
{
    auto& shop = shopModule();
    // Both observers are in place before the first fill below, so goods that arrive later reach
    // the same onResetShopItem.
    registrations() +=
        shop.regObserver(MakeDelegate(this, [this] { onResetShopItem(); }), GamePlayerShop::kGoodsArrived);
    registrations() += shop.regObserver(MakeDelegate(this, [this] { onShopBuyRsp(); }), GamePlayerShop::kBought);

    const Size window = engine::winSize();
    panel_ = ui::panel(this, "comm/infobg.png",
                       {.size = kPanelSize, .insets = {20, 20, 20, 20}, .at = {window.width / 2, 250}});
    closeOnTouchOutside(*panel_);
    ui::sprite(panel_, "arena/shop.png", {.at = {kPanelSize.width / 2, kPanelSize.height - 20}, .anchor = ui::kTop});
    // Made without a parent, since the scroll view takes it as its content. Its height here is
    // provisional; each refill sets it from the number of rows.
    container_ = ui::node(nullptr, {.size = kViewSize});
    scroll_ = ui::scroll(panel_, container_,
                         {.size = kViewSize, .at = {kPanelSize.width / 2 - 280, 20}, .priority = kPriority});
    onResetShopItem();
    return true;
}

int DialogHornorShop::cellCount() const
{
    // Counts the cells really built, which can be fewer than the module's goods because addCell
    // skips those it cannot resolve.
    return static_cast<int>(container_->children().size());
}

void DialogHornorShop::onResetShopItem()
{
    container_->removeAllChildren();
    const int count = shopModule().getShopItemCount(shop::kHonour);
    // Rounds up, so a partly filled last row gets its full height: 7 goods make 3 rows, and the
    // container becomes 3 * 119 - 38 = 319 high.
    const int rows = count / kColumns + (count % kColumns != 0 ? 1 : 0);
    container_->setSize({kViewSize.width, rows * kRowStep - 38});
    for (int i = 0; i < count; ++i)
        addCell(i);
    // The container's height may just have changed, so the old scroll offset no longer fits the
    // new rows.
    scroll_->scrollToTop();
}

void DialogHornorShop::addCell(int index)
{
    const auto* item = shopModule().getShopItem(shop::kHonour, index);
    // Goods without an item or a catalogue article are left out. Places follow the index, so a
    // skipped one leaves a gap and the others do not move up.
    const auto* article = item ? GameArticlesMgr::getInstance()->findArticles(item->getArticleId()) : nullptr;
    if (!article)
        return;
    // Rows are counted down from the container's top: index 4 lies in row 1, column 1, so its
    // cell's top left corner is at x 195 and 119 below the top.
    const float top = container_->height() - (index / kColumns) * kRowStep;
    auto* cell = ui::sprite(container_, "shop/cell.png",
                            {.at = {kColumnStep * (index % kColumns), top}, .anchor = ui::kTopLeft});
    const float cellHeight = cell->height();
    auto* frame = ui::sprite(cell, "roleinfo/equipcell.png", {.at = {40, 40}});
    const int articleId = item->getArticleId();
    const std::string icon = iconOf(articleId, article->getImage());
    // The handler captures the id by value and not the item, so a tap does not depend on the
    // module still holding that item. The button itself is silent because onClickIcon plays the
    // click.
    ui::controlButton(frame,
                      {.skin = {icon, icon},
                       .size = {45, 45},
                       .at = frame->size().center(),
                       .priority = kPriority,
                       .zoom = true,
                       .sound = ui::Sound::None,
                       .onTap = [this, articleId](engine::ControlButton& button) { onClickIcon(articleId, button); }});
    const float textX = frame->box().right() + 5;
    ui::fitWidth(ui::label(cell, article->getName(), {.size = 12, .at = {textX, cellHeight - 12}, .anchor = ui::kLeft}),
                 cell->width() - textX - 5);
    auto* price = ui::label(cell, formatText("%s%d", text(kPrice), item->getPrice()),
                            {.size = 13, .at = {textX, 55}, .anchor = ui::kLeft});
    // Placed from the price label's right edge, so the badge follows the number however many
    // digits it has.
    ui::sprite(cell, "arena/badge.png", {.at = {price->box().right() + 2, 55}, .anchor = ui::kLeft, .scale = 0.6f});
    const int shopId = item->getShopId();
    const int unitPrice = item->getPrice();
    ui::controlButton(
        cell, {.skin = {"shop/btns.png", "shop/btns.png"},
               .size = {65, 23},
               .caption = text(kExchange),
               .fontSize = 12,
               .at = {125, 27},
               .priority = kPriority,
               .zoom = true,
               .sound = ui::Sound::Click,
               .onTap = [this, articleId, shopId, unitPrice] { onClickExchange(articleId, shopId, unitPrice); }});
}

void DialogHornorShop::onClickIcon(int articleId, engine::Node& picture)
{
    ui::play(ui::Sound::Click);
    auto* popup =
        CCArticlesInfoLayer::createArticleInfo(kPopupLevel, articleId, CCArticlesInfoLayer::kCatalogue, true, true);
    // The icon sits deep inside the scrolled grid, so its position goes through world coordinates
    // into the dialog's own. The popup then appears beside the icon wherever the list is scrolled.
    if (popup)
        ui::add(this, popup, {.at = toLocal(picture.toWorld({})) - Vec2{75, 0}});
}

// Sends no request itself: the chooser gets the shop id and unit price, with the count limited to
// 99. The module's kBought notice later leads to onShopBuyRsp.
void DialogHornorShop::onClickExchange(int articleId, int shopId, int unitPrice)
{
    auto* chooser = DialogChoseCount::create(2, articleId, kMaxCount, DialogChoseCount::kBuy);
    if (!chooser)
        return;
    chooser->setUseData(shopId, 0);
    // The chooser names the currency by its article: honour.
    chooser->setUnitPriceAndType(unitPrice, article::kHonour);
    GameComm::addDialogSceneToMainLayer(chooser);
}

void DialogHornorShop::onShopBuyRsp()
{
    ui::tip(kBought);
}

// Only asks for the goods. The grid changes when the module reports them through the observer set
// in initSelf.
void DialogHornorShop::onClickRefresh()
{
    ui::play(ui::Sound::Click);
    ui::showWait();
    shopModule().reqShopItemsByType(shop::kHonour);
}
