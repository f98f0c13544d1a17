/*
 * Shows objectives day by day and lets the role take their rewards or buy cut-price offers.
 * Building runs as a cascade: initLeft picks a day, the day's handler stores day_ and rebuilds the
 * group tabs, and a tab's handler stores group_ and fills the lower panel, so a change at one step
 * redraws what depends on it. The handlers read the manager singleton and the role's shop afresh
 * rather than keep copies. Taking a reward only sends a request; the manager's event later drives
 * the refresh. table_ is either null or a table inside panel_, and code that empties the panel has
 * to keep it so.
 */
#include "dialogs/welfare/DialogActivityNew.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/Effects.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/TableView.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Saturated.h"
#include "logic/activity/VXGameActivityNewMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/trade/VXGamePlayerShop.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kBuyQuestion{209};
constexpr TextId kNotReached{421};
constexpr TextId kTaken{422};
constexpr TextId kCanTake{1192};
constexpr TextId kFormerPrice{1193};
constexpr TextId kNowPrice{1194};
constexpr TextId kBuyUnit{1195};
constexpr TextId kNotYet{1196};

constexpr int kDayListTag = 56200;
constexpr int kGroupTabsTag = 57200;
constexpr int kTableTag = 58103;
constexpr int kGlowTag = 55555;
constexpr int kHalfPriceShop = 6;
constexpr float kRowHeight = 95;
// The step from one card to the next, not the width of the picture; initHalfPrice takes 50 off the
// sum so that the menu does not run a full step past the last card.
constexpr float kCardWidth = 245;
constexpr Size kCellSize{66, 66};
constexpr Size kTabSize{140, 40};
constexpr engine::Rect kTabInsets{8, 6, 97, 22};

VXGameActivityNewMgr& sevenDays()
{
    return *VXGameActivityNewMgr::getInstance();
}

// Gives the caption of a take button. A status outside the three named ones gets the same words
// that fillObjective uses for a day still to come.
std::string statusText(int status)
{
    switch (status) {
    case Objective::kOpen:
        return text(kNotReached);
    case Objective::kReached:
        return text(kCanTake);
    case Objective::kTaken:
        return text(kTaken);
    default:
        return text(kNotYet);
    }
}

// A tab's picture with its name on it.
Node* tabFace(std::string_view picture, const std::string& name, engine::Color color)
{
    // Built without a parent; the face stays loose until the MenuItemSprite in initTopTab receives
    // it.
    auto* face = ui::panel(nullptr, picture, {.size = kTabSize, .insets = kTabInsets});
    ui::label(face, name, {.size = 24, .color = color, .at = ui::kCentered, .anchor = ui::kMiddle});
    return face;
}

} // namespace

// Returns null when initItem fails, so a half-built dialog does not reach the caller.
DialogActivityNew* DialogActivityNew::create(int level)
{
    auto* dialog = engine::make<DialogActivityNew>(level);
    return dialog->initItem() ? dialog : nullptr;
}

DialogActivityNew* DialogActivityNew::open(int level)
{
    return ui::openDialog(create(level));
}

bool DialogActivityNew::initItem()
{
    registrations() += sevenDays().regObserver(MakeDelegate(this, &DialogActivityNew::onRspTakeAwarToUI));
    if (!initSelf("activeNew/shortObjective/title.png", true, {890, 615}))
        return false;
    auto& inner = content();
    const auto [width, height] = inner.size();
    ui::cover(inner, "commFrame/main_bg_7.png");
    // Centred between y 416 and the top edge. The group tabs stand at 371 and are 45 high, so they
    // end just where this strip begins.
    ui::sprite(inner, "activeNew/shortObjective/banner.png",
               {.at = {width / 2, (height + 416) / 2}, .anchor = ui::kMiddle, .z = 2});
    ui::sprite(inner, "commFrame/line6.png", {.stretch = Size{1, 416}, .at = {185, 7}, .anchor = ui::kBottomLeft});
    ui::sprite(inner, "commFrame/line6.png", {.stretch = Size{682, 1}, .at = {186, 369}, .anchor = ui::kBottomLeft});
    // Holds either the objective table or the half-price cards. It is 188 narrower than the
    // content to leave the day column free, and its height of 365 ends below the line at 369. It
    // has to exist before initLeft, whose chosen day leads on to code that fills it.
    panel_ = ui::node(inner, {.size = Size{width - 188, 365}, .at = {width, 0}, .anchor = ui::kBottomRight});
    initLeft();
    return true;
}

// Rebuilds the whole day column and then activates one day, which carries on through
// onClickDayList to the tabs and the panel. It runs once at the start and again when the shown day
// has no awards left.
void DialogActivityNew::initLeft()
{
    auto& inner = content();
    // On a second run the earlier column is still there; without this the new one would be laid
    // over it.
    inner.removeChildByTag(kDayListTag);
    const int days = sevenDays().getDayCount();
    const int today = sevenDays().getCurDay();

    const Size button = ui::pictureSize("commBtn/btn_10_n.png");
    // Each button takes its height plus 4, and another 4 closes the column. With buttons 50 high
    // and 7 days the menu is 382 high: the first button is centred at 353 and the last at 29,
    // which leaves 4 above and below.
    auto* menu = ui::menu<CCMenuSimple>(
        nullptr, {.size = Size{button.width, (button.height + 4) * static_cast<float>(days) + 4}});
    for (int i = 0; i < days; ++i) {
        const int day = i + 1;
        const std::string picture = fmt::format("activeNew/shortObjective/day_{}.png", day);
        // The loop stops at the first missing picture instead of skipping it, so no later day gets
        // a button either, while the menu keeps the height for all of them.
        if (!engine::files::exists(picture)) {
            engine::log("[er]missing day picture {}", picture);
            break;
        }
        auto* item = ui::button(menu, {.skin = ui::kBtn10,
                                       .picture = picture,
                                       .tag = kFirstDayTag + i,
                                       .at = {button.width / 2, menu->height() - 4 - button.height / 2 -
                                                                    (button.height + 4) * static_cast<float>(i)},
                                       .sound = ui::Sound::Tab,
                                       .onTap = [this, i] { onClickDayList(kFirstDayTag + i); }});
        // A day after today does not glow even if the manager counts awards for it.
        if (day <= today && sevenDays().getDayHaveAwardCnt(day) > 0) {
            if (auto* glow = CCBtnEffect::create(item->size())) {
                glow->setTag(kGlowTag);
                item->addChild(glow, 2);
            }
        }
        if (sevenDays().isDayComplete(day))
            ui::sprite(item, "commFrame/done.png",
                       {.at = {item->width(), item->height()}, .anchor = ui::kTopRight, .z = 5});
        if (day == today)
            ui::sprite(item, "commBtn/btnFigure.png", {.at = {item->width() / 2, item->height() / 2 - 10}});
    }

    // The earliest day up to today with an award to take wins, and today is the fallback. With
    // today 3, nothing on day 1 and one award on day 2, day 2 opens; with nothing on any of the
    // three, day 3 does. The bound also stops at the last day sent, should today be larger.
    int chosen = today;
    for (int day = 1; day <= std::min(today, days); ++day) {
        if (sevenDays().getDayHaveAwardCnt(day) > 0) {
            chosen = day;
            break;
        }
    }
    auto* view = ui::scroll(inner, menu,
                            {.size = Size{178, 414}, .tag = kDayListTag, .at = {7, 7}, .priority = menuPriority() - 1});
    view->setTouchEnabled(false);
    // The server's day may lie outside the days it sent.
    if (chosen >= 1 && chosen <= days)
        ui::activateTab(*menu, kFirstDayTag + chosen - 1);
}

void DialogActivityNew::onClickDayList(int tag)
{
    // Days count from 1. The number is kFirstDayTag less one, so the two must change together: tag
    // 61203 gives day 3.
    day_ = tag - 61200;
    initTopTab();
}

// Rebuilds the tab strip for day_. The group index carries over from the previous day if the new
// day has that many groups: group 2 stays 2 on a day with three groups, but on a day with two it
// becomes -1 and the first tab is activated.
void DialogActivityNew::initTopTab()
{
    auto& inner = content();
    inner.removeChildByTag(kGroupTabsTag);
    const int groups = sevenDays().getGroupCount(day_);
    // A day with fewer groups than the one before starts on its first.
    if (group_ >= groups)
        group_ = -1;

    auto* menu = ui::menu<CCMenuSimple>(nullptr, {.size = Size{145 * static_cast<float>(groups), 40}});
    for (int i = 0; i < groups; ++i) {
        const std::string name = sevenDays().getGroupName(day_, i);
        const bool half = sevenDays().isGroupShopHalf(day_, i);
        // A half-price group looks the same whether chosen or not; the other groups change both
        // picture and text colour.
        Node* normal = half ? tabFace("shop/shop_half.png", name, {255, 232, 74})
                            : tabFace("commBtn/pagemenu1.png", name, {143, 88, 0});
        Node* selected = half ? tabFace("shop/shop_half.png", name, {255, 232, 74})
                              : tabFace("commBtn/pagemenu2.png", name, {104, 46, 0});
        // A group tab, unlike a day, plays no sound of its own.
        auto* tab = engine::MenuItemSprite::create(normal, selected, [this, i] { onClickTab(kFirstGroupTag + i); });
        tab->setTag(kFirstGroupTag + i);
        tab->setAnchor(engine::kAnchorCenter);
        // Tabs are 140 wide and stand 145 apart, with the position giving their centre: tab 0 is
        // centred at 77 and tab 1 at 222, which leaves a gap of 5.
        tab->setPosition({7 + 145 * static_cast<float>(i) + kTabSize.width / 2, 20});
        menu->addChild(tab);
    }
    auto* view = ui::scroll(inner, menu,
                            {.size = Size{681, 45},
                             .direction = ui::Direction::Horizontal,
                             .tag = kGroupTabsTag,
                             .at = {188, 371},
                             .priority = menuPriority() - 1});
    view->setContentOffset({0, 0});
    // Dragging is allowed only when the tabs overflow the 681 wide view: four groups take 580 and
    // stay fixed, five take 725 and scroll.
    view->setTouchEnabled(menu->width() > view->viewSize().width);
    if (groups > 0)
        return static_cast<void>(ui::activateTab(*menu, kFirstGroupTag + std::max(group_, 0)));
    // A day without groups has no tab to activate, so nothing further on would clear the previous
    // day's content. The table goes with the panel's children, and the pointer must be dropped
    // with it.
    panel_->removeAllChildren();
    table_ = nullptr;
}

void DialogActivityNew::onClickTab(int tag)
{
    // Groups count from 0, unlike days: tag 57301 gives group 0.
    group_ = tag - kFirstGroupTag;
    initContent();
}

// Reads day_ and group_ at the moment of the call, so the table's count callback follows the
// current choice without being set again.
int DialogActivityNew::objectiveCount() const
{
    return sevenDays().getGroupItemCount(day_, group_);
}

// Fills the panel for the chosen day and group. One table serves all ordinary groups, because its
// callbacks look up the current choice; switching between them needs only a reload.
void DialogActivityNew::initContent()
{
    if (sevenDays().isGroupShopHalf(day_, group_))
        return initHalfPrice();

    // A null table_ means that the panel is new, was emptied, or holds half-price cards, which
    // have to go before the table is put in.
    if (!table_) {
        panel_->removeAllChildren();
        table_ = ui::table(panel_, {.size = panel_->size() - Size{2, 5},
                                    .rowSize = Size{panel_->width() - 2, kRowHeight},
                                    .tag = kTableTag,
                                    .at = {2, 5},
                                    .priority = menuPriority() - 1,
                                    .count = [this] { return objectiveCount(); },
                                    .fill = [this](Node& cell, int index) { fillObjective(cell, index); }});
    }
    // Read before the reload, which may move the list.
    const float offset = table_->contentOffset().y;
    table_->reloadData();
    if (keepOffset_)
        table_->setContentOffset({0, offset});
    else
        table_->scrollToTop();
    // The flag holds for one reload, so a day or group chosen afterwards starts at the top again.
    keepOffset_ = false;
}

// Fills one row: up to four reward icons fit on the left, then come the description and the take
// button. A missing objective leaves the row blank.
void DialogActivityNew::fillObjective(Node& cell, int index)
{
    const auto* objective = sevenDays().getActivityObj(day_, group_, index);
    if (!objective)
        return;
    const float width = cell.width();
    const float middle = kRowHeight / 2;
    ui::panel(cell, "mail/bg_email.png", {.size = Size{width, kRowHeight}, .at = {0, 0}, .anchor = ui::kBottomLeft});

    auto* menu = ui::menu<CCMenuClip>(cell, {.size = cell.size()});
    // The table may not be kept yet while it asks for its first rows; the panel covers the same place.
    menu->setClipNode(panel_);
    const auto items = fixedBoxItems(objective->getAward());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int articleId = items[i].id;
        // Icons are 66 wide with 7 between them, so they start at 10, 83, 156 and 229. The fourth
        // ends at 295, short of the description at 315.
        const Vec2 at{10 + (kCellSize.width + 7) * static_cast<float>(i), middle};
        // An id below 1 is an empty slot and gets a bare frame. It can still be tapped, and
        // onClickArticle then ignores it.
        auto* icon = articleId >= 1 ? static_cast<Node*>(CCArticleWithCount::create(articleId, items[i].count))
                                    : ui::sprite(nullptr, "commFrame/bg_article.png");
        auto* item = engine::MenuItemSprite::create(
            icon, nullptr, [this, articleId](engine::MenuItem& tapped) { onClickArticle(tapped, articleId); });
        // A fixed size keeps the spacing even, whatever the size of the icon or frame picture.
        item->setSize(kCellSize);
        item->setTag(articleId);
        item->setAnchor(ui::kLeft);
        item->setPosition(at);
        menu->addChild(item);
    }

    ui::richText(cell, objective->getDesc(),
                 {.size = 22, .color = {35, 139, 3}, .box = Size{215, 70}, .at = {315, middle}, .anchor = ui::kLeft});

    // For a day after today the date outranks the status: the button says so and stays disabled
    // even if the objective is already reached.
    const bool future = day_ > sevenDays().getCurDay();
    const int activityId = objective->getActivityId();
    // The callback keeps the id, not the objective pointer, so a later tap does not depend on that
    // object still being there.
    auto* take = ui::button(menu, {.skin = ui::kBtn3.withDisabled("commBtn/btn3_u.png"),
                                   .caption = future ? text(kNotYet) : statusText(objective->getStatus()),
                                   .color = {82, 31, 0},
                                   .enabled = objective->getStatus() == Objective::kReached && !future,
                                   .tag = activityId,
                                   .at = {width - 15, middle},
                                   .anchor = ui::kRight,
                                   .sound = ui::Sound::Click,
                                   .onTap = [this, activityId] { onClickBtnTakeAward(activityId); }});
    // Progress shows only while it falls short: 3 of 5 gives "3/5", and at 5 the label is gone.
    // The button is anchored by its right edge, so half its width is taken off to centre the label
    // under it.
    if (!future && objective->getDoCount() < objective->getNeedCount())
        ui::label(cell, fmt::format("{}/{}", objective->getDoCount(), objective->getNeedCount()),
                  {.size = 18, .color = {82, 31, 0}, .at = {take->x() - take->width() / 2, 10}, .anchor = ui::kBottom});
}

void DialogActivityNew::initHalfPrice()
{
    panel_->removeAllChildren();
    // The table was just removed with the panel's children. Clearing the pointer makes initContent
    // build a new one when an ordinary group is chosen next.
    table_ = nullptr;
    ui::sprite(panel_, "activeNew/shortObjective/tableBg.png", {.at = {0, 0}, .anchor = ui::kBottomLeft});
    const int count = objectiveCount();
    // Three cards give 3 * 245 - 50 = 685. With no cards the sum would be -50, so the width is
    // held at 1 or more.
    auto* menu = ui::menu<CCMenuClip>(
        nullptr, {.size = Size{std::max(kCardWidth * static_cast<float>(count) - 50, 1.0f), panel_->height()}});
    for (int i = 0; i < count; ++i) {
        // Cards are placed by index, so a missing objective leaves an empty place instead of
        // moving the others up.
        if (const auto* objective = sevenDays().getActivityObj(day_, group_, i))
            addHalfPriceCard(*menu, *objective, i);
    }
    auto* view = ui::scroll(
        panel_, menu, {.size = panel_->size(), .direction = ui::Direction::Horizontal, .priority = menuPriority() - 1});
    // Set only now because the scroll view takes the menu when it is made, so the menu has to come
    // first.
    menu->setClipNode(view);
    // Too few cards to fill the panel are centred and do not scroll: a 440 wide menu in a 700 wide
    // panel is moved in by 130.
    if (menu->width() < panel_->width()) {
        view->setTouchEnabled(false);
        view->setContentOffset({(panel_->width() - menu->width()) / 2, 0});
    }
}

// Adds two separate items to the menu, the card and the buy button below it. Without a shop offer
// the card stays bare and has no tap handler; the button is still added, and onClickBtnBuy returns
// at once when it finds no offer.
void DialogActivityNew::addHalfPriceCard(Node& menu, const VXGameActivityNewObj& objective, int index)
{
    auto* card = ui::sprite(nullptr, "activeNew/shortObjective/packageBg.png");
    auto* item = engine::MenuItemSprite::create(card, nullptr, nullptr);
    item->setAnchor(ui::kBottomLeft);
    item->setPosition({kCardWidth * static_cast<float>(index), 70});
    menu.addChild(item);

    const int shopId = objective.getShopId();
    const auto* offer = roleData<VXGamePlayerShop>().getShopItemByShopId(shopId);
    if (offer) {
        const int articleId = offer->getArticleId();
        item->setTag(articleId);
        item->setCallback([this, articleId](engine::MenuItem& tapped) { onClickArticle(tapped, articleId); });
        const float middle = item->width() / 2;
        ui::add(item, CCArticleWithCount::create(articleId, offer->getCount(), "commFrame/bg_article.png"),
                {.at = {middle, item->height() - 60}, .anchor = ui::kMiddle});
        auto* former = ui::label(item, fmt::format("{}{}", text(kFormerPrice), offer->getBackPrice()),
                                 {.size = 20, .color = {255, 253, 237}, .at = {middle, 60}, .anchor = ui::kMiddle});
        // Stretched to the label's width and 2 high, this strikes out the former price.
        ui::sprite(former, "commFrame/roller.png",
                   {.stretch = Size{former->width(), 2}, .color = engine::kWhite.withAlpha(180), .at = ui::kCentered});
        // The label is centred on its position, so half its width further on is its right edge;
        // the icon follows 4 after that, however many digits the price has.
        ui::sprite(item, "comm/blue_s.png", {.at = {former->x() + former->width() / 2 + 4, 60}, .anchor = ui::kLeft});
        auto* now = ui::label(item, fmt::format("{}{}", text(kNowPrice), offer->getPrice()),
                              {.size = 20, .color = {60, 255, 0}, .at = {middle, 30}, .anchor = ui::kMiddle});
        ui::sprite(item, "comm/blue_s.png", {.at = {now->x() + now->width() / 2 + 4, 30}, .anchor = ui::kLeft});
    }

    // The reverse of an objective row: there kReached enables the button, here it disables it just
    // as kTaken does.
    const bool done = objective.getStatus() == Objective::kReached || objective.getStatus() == Objective::kTaken;
    ui::button(menu, {.skin = ui::kBtn11,
                      .picture = "shop/buy.png",
                      .enabled = !done,
                      .tag = shopId,
                      .at = {kCardWidth * static_cast<float>(index) + item->width() / 2, 35},
                      .sound = ui::Sound::None,
                      .onTap = [this, shopId] { onClickBtnBuy(shopId); }});
}

void DialogActivityNew::onClickArticle(Node& icon, int articleId)
{
    // Empty reward slots carry ids below 1 and have nothing to show.
    if (articleId < 1)
        return;
    auto* popup =
        CCArticlesInfoLayer::createArticleInfo(level() + 1, articleId, CCArticlesInfoLayer::kCatalogue, false, false);
    if (!popup) {
        engine::log("[er]error create CCArticlesInfoLayer* pInfo artId={}", articleId);
        return;
    }
    popup->setPosition(icon.toWorld({0, 0}) - Vec2{popup->width() / 2, 0});
    addChild(popup);
}

// Changes nothing on the screen itself; the row is redrawn when the manager's event reaches
// onRspTakeAwarToUI.
void DialogActivityNew::onClickBtnTakeAward(int activityId)
{
    sevenDays().onReqTakeAward(activityId);
}

void DialogActivityNew::onClickBtnBuy(int shopId)
{
    // The button is made with Sound::None, so the click is played here, even when the purchase
    // stops at the check below.
    ui::play(ui::Sound::Click);
    const auto* offer = roleData<VXGamePlayerShop>().getShopItemByShopId(shopId);
    if (!offer || !GameComm::hasEnoughMoney(offer->getPriceId(), offer->getPrice(), true))
        return;
    // Doubled braces are fmt's escape for single ones, so a price of 50 comes out as "{c
    // #00ff00}50 {/c}" between the two texts, and that markup is left for the prompt to read.
    // Nothing is bought until onOk runs.
    ui::ask({.text = fmt::format("{} {{c #00ff00}}{} {{/c}}{}", text(kBuyQuestion), offer->getPrice(), text(kBuyUnit)),
             .size = Size{390, 260},
             .level = 0,
             .parent = this,
             .owner = this,
             .onOk = [this, shopId] { halfBuyCallBack(shopId); }});
}

void DialogActivityNew::halfBuyCallBack(int shopId)
{
    // Looked up again by id because the offer may have changed or gone while the question was
    // open.
    const auto* offer = roleData<VXGamePlayerShop>().getShopItemByShopId(shopId);
    if (offer && GameComm::hasEnoughMoney(offer->getPriceId(),
                                          saturated(std::int64_t{offer->getPrice()} * offer->getCount()), false))
        roleData<VXGamePlayerShop>().buyShopItem(shopId, 1, kHalfPriceShop);
}

// Redraws only the panel while the shown day still has awards. Once the last one is taken the
// day's glow is out of date too, so the whole column is rebuilt.
bool DialogActivityNew::onRspTakeAwarToUI(const VXGameActivityNewMgr::Event* event)
{
    if (!event)
        return true;
    // Has to be set before initContent, which reads it, so that the list stays where the player
    // was after a reward is taken.
    keepOffset_ = true;
    if (sevenDays().getDayHaveAwardCnt(day_) > 0)
        return initContent(), true;
    // initLeft may move on to another day, whose list should open at the top and not at the old
    // offset.
    keepOffset_ = false;
    initLeft();
    return true;
}
