/*
 * Draws one tab of the shop as a table whose row count and cells come from a stored list of shop
 * ids. An id whose good can no longer be found leaves its place in the row blank. When the goods
 * change, updateItemList has to run before reloadTable, because the table's callbacks read the
 * stored ids. The rotating tab gives up part of its height to a banner, which is a fixed picture,
 * a single page or a paged strip, depending on how many items the activity's record holds.
 */
#include "dialogs/shop/CCShopNode.h"

#include "ControlExt/CCPage.h"
#include "ControlExt/CCScrollViewExt.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Modal.h"
#include "dialogs/shop/CCShopItemNode.h"
#include "engine/Log.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"
#include "logic/trade/VXGamePlayerShop.h"
#include "proto/msg_operationactivity.pb.h"

#include <fmt/format.h>

using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kDetails{1187};
// The activity whose record holds the rotating tab's banners.
constexpr int kBannerActivity = 1017;
constexpr Size kPage{801, 230};
// Both offsets are subtracted from the level's touch priority: the table and the page menus share
// the first, and the banner's scroll view ends one below them.
constexpr int kAboveTable = 8;
constexpr int kAboveBanner = 9;
// The share of the height that the table keeps under a banner: a tab 400 high gets a table of 180,
// with two rows of 90.
constexpr float kBannerShare = 0.45f;
constexpr float kRowsInView = 4.5f;
constexpr float kRotatingRowsInView = 2;

// The banners of the running activity; none without a record that parses.
std::vector<vx::obj_adshop_item> bannerItems()
{
    const auto* events = VXGameOpreationActivityMgr::getInstance();
    const auto* event = events ? events->findObjMyOptAct(kBannerActivity) : nullptr;
    vx::obj_optact_adshop record;
    // A missing event and a record that does not parse both give an empty list, but just the
    // second is logged.
    if (!event || !record.ParseFromString(event->getOptData())) {
        if (event)
            engine::log("[er] the shop's banner record does not parse");
        return {};
    }
    return {record.aditem().begin(), record.aditem().end()};
}

} // namespace

CCShopNode::CCShopNode(int level) : level_(level) {}

CCShopNode* CCShopNode::create(int shopType, int level, Size size)
{
    auto* node = engine::make<CCShopNode>(level);
    return node->init(shopType, size) ? node : nullptr;
}

bool CCShopNode::init(int shopType, Size size)
{
    shopType_ = shopType;
    // Has to be set before updateItemList, which reads the goods through it.
    module_ = &roleData<VXGamePlayerShop>();
    updateItemList(shopType);
    setSize(size);
    ui::panel(this, "commFrame/bg_act.png", {.size = size, .insets = {10, 9, 10, 9}, .at = ui::kCentered});

    float tableHeight = size.height;
    if (shopType == shop::kRotating) {
        ui::add(this, createBanner(), {.at = {size.width / 2, size.height}, .anchor = ui::kTop});
        tableHeight = size.height * kBannerShare;
    }
    const Size view{size.width, tableHeight};
    const float rowHeight = view.height / (shopType == shop::kRotating ? kRotatingRowsInView : kRowsInView);
    table_ = ui::table(this, {.size = view,
                              .rowSize = {view.width, rowHeight},
                              .tag = kTableTag,
                              .priority = ui::levelPriority(level_) - kAboveTable,
                              .count = [this] { return numberOfRows(); },
                              .fill = [this](engine::Node& row, int index) { fillRow(row, index); }});
    return true;
}

void CCShopNode::updateItemList(int shopType)
{
    // Clearing first makes a repeated call replace the ids instead of adding to them.
    shopIds_.clear();
    for (int i = 0; i < module_->getShopItemCount(shopType); ++i) {
        if (const auto* good = module_->getShopItem(shopType, i))
            shopIds_.push_back(good->getShopId());
    }
}

void CCShopNode::reloadTable()
{
    // The goods are read from the top: goods that come or go below leave the rows in view where they were.
    if (table_)
        table_->reloadDataKeepingTop();
}

int CCShopNode::numberOfRows() const
{
    // Rounds up: 7 goods give 6 / 3 + 1 = 3 rows, and 6 give 2. Zero goods need their own case,
    // since -1 / 3 truncates to 0 and would yield one row.
    return shopIds_.empty() ? 0 : (static_cast<int>(shopIds_.size()) - 1) / kPerRow + 1;
}

void CCShopNode::fillRow(engine::Node& row, int index)
{
    row.removeAllChildren();
    const Size size = row.size();
    // Three cells of 0.3 and four gaps of 0.025 add up to the row's full width.
    const Size cell{size.width * 0.3f, size.height * 0.88f};
    const float gap = size.width * 0.025f;
    for (int column = 0; column < kPerRow; ++column) {
        // Row 2, column 1 shows the id at 2 * 3 + 1 = 7; the last row stops where the ids end.
        const auto at = static_cast<std::size_t>(index * kPerRow + column);
        if (at >= shopIds_.size())
            break;
        if (auto* node = CCShopItemNode::create(module_->getShopItemByShopId(shopType_, shopIds_[at]), level_, cell)) {
            node->setTab(shopType_);
            ui::add(row, node, {.at = {gap + column * (gap + cell.width), 0}});
        }
    }
}

engine::Node* CCShopNode::createBanner()
{
    const auto items = bannerItems();
    if (items.empty())
        return ui::sprite(nullptr, "shop/banner.jpg");

    const auto count = static_cast<float>(items.size());
    // The strip is as wide as its pages together, so three banners make it 2403 by 230.
    auto* strip = ui::node(nullptr, {.size = Size{count * kPage.width, kPage.height}});
    for (std::size_t i = 0; i < items.size(); ++i) {
        // An item without an article id passes 0, which createBannerPage takes as a page without a
        // button.
        auto* page = createBannerPage(items[i].img(), items[i].has_articlesid() ? items[i].articlesid() : 0);
        ui::add(strip, page, {.at = {static_cast<float>(i) * kPage.width, 0}});
    }
    if (items.size() == 1)
        return strip;

    auto* holder = ui::node(nullptr, {.size = kPage});
    auto* view = CCScrollViewExt::create(kPage, strip);
    view->setDirection(engine::ScrollView::Direction::Horizontal);
    view->setPaged(true);
    view->setTouchPriority(ui::levelPriority(level_) - kAboveBanner);
    ui::add(holder, view);
    // The page marks are added to the holder and not to the strip, so they stay in place while the
    // pages scroll.
    view->setDelegate(ui::add(holder, CCPage::create(view->pageCount(), view->currentPage()),
                              {.at = {kPage.width / 2, 0}, .anchor = ui::kBottom}));
    return holder;
}

engine::Node* CCShopNode::createBannerPage(const std::string& picture, int articleId)
{
    auto* page = ui::node(nullptr, {.size = kPage});
    ui::sprite(page, fmt::format("shop/{}", picture), {.at = ui::kCentered, .anchor = ui::kMiddle});
    auto* menu = ui::menu(page, {.size = kPage, .priority = ui::levelPriority(level_) - kAboveTable});
    // An id of 0 or one without a template gives a page with its picture alone, since there would
    // be no item to describe.
    if (articleId == 0 || !findTemplate(articleId))
        return page;
    const Size button = ui::pictureSize(ui::kBtn3.normal);
    ui::button(menu, {.skin = ui::kBtn3,
                      .caption = text(kDetails),
                      .color = engine::kBlack,
                      .tag = articleId,
                      .at = {780 - button.width / 2, 30},
                      .anchor = ui::kMiddle,
                      .sound = ui::Sound::Click,
                      .onTap = [this, articleId] { ClickShowDesc(articleId); }});
    return page;
}

void CCShopNode::ClickShowDesc(int articleId)
{
    CCArticlesInfoLayer::openCentered(
        CCArticlesInfoLayer::createArticleInfo(level_ + 1, articleId, CCArticlesInfoLayer::kCatalogue, true, true));
}
