/*
 * Lists recipes that trade owned materials for an award, under tabs for level bands and, if there
 * is a fitting event, one more tab for it. `onEnter` asks `VXGameDbdrMgr` for the recipes, and
 * each of the two observers redraws only while its own kind of tab is open. Recipes pass from the
 * manager through `sortExchangeData` into `shown_`, from which `fillCell` draws the rows. Until
 * the first fitting answer `table_` is null and a chosen tab is merely remembered. A tap on an
 * exchange button checks the materials again before the request is sent.
 */
#include "dialogs/welfare/DialogDbdr.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/TableView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GamePlayerDailyTask.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/trade/VXGameDbdrMgr.h"

#include <fmt/format.h>

#include <cstdint>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kUnit{3};
constexpr TextId kNotEnough{122};
constexpr TextId kCannot{227};
constexpr TextId kBand{1059};
constexpr TextId kRemain{1063};
constexpr TextId kHint{1204};
constexpr TextId kUsedUp{1274};
constexpr TextId kLeft{1275};

constexpr int kPlayerLevel = 7;
constexpr int kRemainTag = 0;
constexpr int kExchangeDaily = 10;
constexpr int kCurrencies[] = {10010001, 10020001, 10030001, 10130001};
constexpr int kUntestedLow = 21000000;
constexpr int kUntestedHigh = 21999999;
constexpr engine::Color kInk{100, 26, 0};
constexpr engine::Color kTabInk{143, 88, 0};
constexpr engine::Color kTabChosenInk{104, 46, 0};
constexpr float kTabFont = 24;
constexpr float kTabMargin = 12;

VXGameDbdrMgr& exchange()
{
    return *VXGameDbdrMgr::getInstance();
}

bool isCurrency(int articleId)
{
    return std::ranges::find(kCurrencies, articleId) != std::end(kCurrencies);
}

// An event's name may be longer than the tab: its caption is then narrowed to fit.
CCCombinationSprite* tabFace(std::string_view picture, const std::string& caption, engine::Color ink)
{
    auto* face = CCCombinationSprite::create(picture, caption, ink, kTabFont);
    for (const auto& child : face->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get()))
            ui::fitWidth(label, face->width() - kTabMargin);
    return face;
}

const GamePlayerMyDaily* exchangeDaily()
{
    return roleData<VXGamePlayerDailyTask>().findMyDaily(kExchangeDaily);
}

} // namespace

DialogDbdr::DialogDbdr(int level) : DialogSceneComm(level)
{
    registrations() += exchange().regObserver(MakeDelegate(this, &DialogDbdr::onRspDbdrData), VXGameDbdrMgr::kPlain);
    const auto* events = VXGameOpreationActivityMgr::getInstance();
    // Each match overwrites the one before, so the last event with a non-zero type wins and there
    // is one event tab at most.
    for (int i = 0; i < events->getObjMyOptActCount(); ++i) {
        const auto* event = events->findObjMyOptActByIndex(i);
        if (event && event->getOptType() != 0) {
            hasActivityTab_ = true;
            activityId_ = event->getOptId();
            activityName_ = event->getoptname();
        }
    }
    if (hasActivityTab_)
        registrations() +=
            exchange().regObserver(MakeDelegate(this, &DialogDbdr::onRspDbdrOptData), VXGameDbdrMgr::kActivity);
}

DialogDbdr* DialogDbdr::create(int level)
{
    auto* dialog = engine::make<DialogDbdr>(level);
    return dialog->initItem() ? dialog : nullptr;
}

DialogDbdr* DialogDbdr::open(ui::Parent host)
{
    return ui::add(host, create(1));
}

// Counts whole ten thousands and drops the rest: 9999 stays as it is, 10000 and 19999 both become
// 1 with the unit, 25000 becomes 2 with the unit. The result is for display, not for comparing.
std::string DialogDbdr::judgeTenThousand(int count)
{
    return count < 10000 ? fmt::format("{}", count) : fmt::format("{}{}", count / 10000, text(kUnit));
}

// Currencies are not looked up in the bag; their amount comes from `howManyCanBuy`. The sorting,
// the colours in the rows and the check on a tap all use this method, so they agree on what the
// player owns.
int DialogDbdr::ownedCount(int articleId)
{
    return isCurrency(articleId) ? GameComm::howManyCanBuy(articleId, 1)
                                 : roleData<VXGamePlayerBag>().getArticleCountById(articleId);
}

bool DialogDbdr::initItem()
{
    if (!initSelf("dbdr/title.png", true, {785, 540}))
        return false;
    auto& inner = content();
    const auto [width, height] = inner.size();
    auto* background = ui::panel(inner, "commFrame/main_bg_3.png",
                                 {.size = Size{width - 10, height * 0.875f},
                                  .source = engine::Rect{0, 0, 115, 511},
                                  .insets = engine::Rect{40, 200, 35, 100},
                                  .at = {width / 2, 3},
                                  .anchor = ui::kBottom});
    listLayer_ = ui::node(background, {.size = background->size()});

    // The tens of the level, held between 3 and 5, decide both how many tabs there are and which
    // one opens. Level 12 gives 3 and the tab 30 alone; level 47 gives 4, with tabs 30 and 40, and
    // opens 40; level 80 gives 5, with tabs 30, 40 and 50, and opens 50.
    const int band = std::clamp(ownRole().getAttr(kPlayerLevel) / 10, 3, 5);
    auto* tabs = ui::menu<CCMenuSimple>(
        background, {.size = Size{480, 35}, .at = {15, background->height()}, .priority = menuPriority() - 1});
    std::vector<std::pair<int, std::string>> entries;
    for (int i = 0; i < band - 2; ++i)
        entries.emplace_back(30 + 10 * i, fmt::format("{}{}", 30 + 10 * i, text(kBand)));
    if (hasActivityTab_)
        entries.emplace_back(kActivityTab, activityName_);
    float x = 0;
    for (const auto& [tag, caption] : entries) {
        auto* normal = tabFace(ui::kPageTab.normal, caption, kTabInk);
        auto* selected = tabFace(ui::kPageTab.selected, caption, kTabChosenInk);
        auto* item = engine::MenuItemSprite::create(
            normal, selected, ui::withSound(ui::Sound::Tab, [this, tag = tag] { onClickTab(tag); }));
        ui::add(tabs, item, {.tag = tag, .at = {std::trunc(x), 0}, .anchor = ui::kBottomLeft});
        x += item->width() + 8;
    }
    // There is no table yet, so a tab opened here is recorded and its rows wait for an answer.
    ui::activateTab(*tabs, band * 10);
    return true;
}

void DialogDbdr::onEnter()
{
    // 0 asks for the ordinary recipes, and the event's id for those of the event.
    exchange().reqFormulaData(0);
    if (hasActivityTab_)
        exchange().reqFormulaData(activityId_);
    DialogSceneComm::onEnter();
}

// Asks for enough of each material and, on a level tab, for exchanges left under the limit. On the
// event tab the limit does not count.
bool DialogDbdr::judgeCanExchange(const VXGameExchangeItem& entry) const
{
    for (const auto& material : entry.materials()) {
        if (ownedCount(material.id) < material.count)
            return false;
    }
    return tab_ == kActivityTab || entry.getAlreadCount() != entry.getMaxCount();
}

void DialogDbdr::sortExchangeData()
{
    std::vector<const VXGameExchangeItem*> entries;
    if (tab_ == kActivityTab) {
        for (int i = 0; i < exchange().getActItemCount(); ++i)
            entries.push_back(exchange().getActItemByIndex(i));
    } else {
        entries = exchange().getExchangeItemsByLv(tab_);
    }
    // Nulls must go before the partition, whose test dereferences each entry.
    std::erase(entries, nullptr);
    // Recipes that can be exchanged now come first, and each group keeps its order: with B and D
    // possible, A B C D becomes B D A C. `shown_` holds plain pointers to the manager's entries
    // and does not own them, so it is rebuilt on each answer before the rows are drawn.
    std::ranges::stable_partition(entries, [this](const auto* entry) { return judgeCanExchange(*entry); });
    shown_ = std::move(entries);
}

// The height of a card plus its margin above and below, as `fillCell` works them out, so change
// both together. The event tab has 115 + 2 * 4 = 123. On a level tab a list 514 high gives cards
// of 150 and rows of 166, so three rows fill all but 16 of it.
float DialogDbdr::rowHeight() const
{
    return tab_ == kActivityTab ? 123 : (listLayer_->height() - 64) / 3 + 16;
}

void DialogDbdr::setRemainLabel()
{
    // `refresh` comes here without clearing the layer, so the old label has to be taken out first.
    listLayer_->removeChildByTag(kRemainTag);
    const auto* daily = exchangeDaily();
    if (tab_ == kActivityTab || !daily)
        return;
    auto* label = ui::label(
        listLayer_, fmt::format("{}{}", text(kRemain), std::int64_t{daily->getAllCount()} - daily->getDoCount()),
        {.size = 22, .color = kInk, .tag = kRemainTag});
    label->setAnchor({1, 0.5f});
    label->setPosition({listLayer_->width() - 10, listLayer_->height() + label->height() / 2});
}

// Builds the table anew, which a change of tab needs because row height and list size differ
// between the two kinds of tab. The pointers are cleared before their nodes are removed, and
// `tableArea_` is made before the table because `fillCell` clips to it, perhaps while the table is
// still being built.
void DialogDbdr::doLayout()
{
    table_ = nullptr;
    tableArea_ = nullptr;
    listLayer_->removeAllChildren();
    setRemainLabel();
    const Size size = tab_ == kActivityTab ? listLayer_->size() - Size{0, 14} : listLayer_->size();
    tableArea_ = ui::node(listLayer_, {.size = size});
    table_ = ui::table(listLayer_, {.size = size,
                                    .rowSize = Size{size.width, rowHeight()},
                                    .priority = menuPriority() - 2,
                                    .count = [this] { return static_cast<int>(shown_.size()); },
                                    .fill = [this](Node& cell, int index) { fillCell(cell, index); }});
}

void DialogDbdr::fillCell(Node& cell, int index)
{
    if (index >= static_cast<int>(shown_.size()))
        return;
    const auto& entry = *shown_[index];
    const bool activity = tab_ == kActivityTab;
    const float width = cell.width();
    const float h = activity ? 115 : (listLayer_->height() - 64) / 3;
    const float margin = activity ? 4 : 8;
    auto* back = ui::panel(cell, "mail/bg_email.png",
                           {.size = Size{width - 20, h},
                            .source = engine::Rect{0, 0, 27, 40},
                            .insets = engine::Rect{9, 13, 9, 13},
                            .at = {width / 2, (margin * 2 + h) / 2},
                            .anchor = ui::kMiddle});
    auto* menu = ui::menu<CCMenuClip>(cell, {.size = cell.size(), .priority = menuPriority() - 1});
    // The table may not be kept yet while it asks for its first rows; its area covers the same place.
    menu->setClipNode(tableArea_);

    const float line = h / 2 + 10;
    // Adds an icon that opens the article's description when tapped, and returns it so that the
    // caller can move on by its width.
    const auto addIcon = [&](int articleId, int count, bool shown, float x) {
        auto* icon = CCArticleWithCount::create(articleId, count, "commFrame/bg_article.png", {}, shown, shown);
        auto* item = engine::MenuItemSprite::create(
            icon, nullptr, [this, articleId](engine::MenuItem& tapped) { clickArticleInfo(tapped, articleId); });
        item->setTag(articleId);
        item->setAnchor(ui::kLeft);
        item->setPosition({x, line});
        menu->addChild(item);
        return item;
    };

    float x = 20;
    float awardWidth = 0;
    if (const auto* award = entry.getExchangeItem())
        awardWidth = addIcon(award->id, award->count, true, x)->width();
    // The row is set out from left to right by measured widths: an award 80 wide puts the equals
    // sign at 120, and the first material starts 20 after that sign.
    x = awardWidth + 40;
    auto* equal = ui::sprite(cell, "dbdr/equal.png", {.at = {x, line}, .anchor = ui::kLeft});
    x += equal->width() + 20;
    for (const auto& material : entry.materials()) {
        auto* icon = addIcon(material.id, 1, false, x);
        const int owned = ownedCount(material.id);
        // The colour compares the real counts, because the shortened texts can look alike: 10000
        // owned and 15000 needed both read as 1 with the unit, yet the number is red.
        auto* have = ui::label(
            nullptr, judgeTenThousand(owned),
            {.size = 20, .color = owned < material.count ? engine::Color{255, 0, 0} : engine::Color{27, 157, 0}});
        auto* need = ui::label(nullptr, "/" + judgeTenThousand(material.count), {.size = 20, .color = kInk});
        auto* pair = ui::node(cell, {.size = Size{have->width() + need->width(), have->height()}});
        ui::lineUp(pair, {have, need}, {0, have->height() / 2});
        // Shrinks a pair that is too wide to the icon's width plus 15: under an icon of 80, a pair
        // of 190 is scaled by 95 / 190 = 0.5.
        if (pair->width() > icon->width() + 15)
            pair->setScale((icon->width() + 15) / pair->width());
        pair->setAnchor(engine::kAnchorCenter);
        pair->setPosition({x + icon->width() / 2, 10 + pair->height() / 2});
        x += icon->width() + 20;
    }

    const bool can = judgeCanExchange(entry);
    // The recipe's own index, not the row number, which shifts with the sorting. The tap handler
    // copies it instead of holding on to the entry, since `shown_` may have changed by then.
    const int entryIndex = entry.getIndex();
    auto* button = ui::button(menu, {.skin = ui::kBtn4.withDisabled("commBtn/btn4_u.png"),
                                     .picture = "dbdr/exchange.png",
                                     .enabled = can,
                                     .tag = entryIndex,
                                     .at = {657, line},
                                     .sound = ui::Sound::Click,
                                     .onTap = [this, activity, entryIndex] {
                                         activity ? onClickOptExchange(entryIndex) : onClickExchange(entryIndex);
                                     }});
    const float right = back->x() + back->width() / 2 - 9;
    const auto status = [&](const std::string& words, bool underButton) {
        auto* label = ui::label(cell, words, {.size = 20, .color = kInk});
        if (underButton) {
            label->setAnchor(ui::kBottom);
            label->setPosition({button->x(), 10});
        } else {
            label->setAnchor(ui::kBottomRight);
            label->setPosition({right, 10});
        }
    };
    // The order matters: a recipe at its limit is called used up even if materials are short as
    // well, and the general refusal takes what is left. An event recipe that can be exchanged gets
    // no words.
    if (can && !activity)
        status(fmt::format("{}:{}", text(kLeft), std::int64_t{entry.getMaxCount()} - entry.getAlreadCount()), false);
    else if (!can && !activity && entry.getAlreadCount() == entry.getMaxCount())
        status(text(kUsedUp), false);
    else if (!can)
        status(text(kCannot), true);

    if (index == 0) {
        auto* hint = ui::label(cell, text(kHint), {.size = 22, .color = kInk});
        hint->setAnchor(engine::kAnchorCenter);
        hint->setPosition({width / 2, back->y() + h / 2 + hint->height() / 2 + 13});
    }
}

void DialogDbdr::onClickTab(int tag)
{
    tab_ = tag;
    // Before the first answer there is nothing to lay out; `refresh` later draws whichever tab is
    // stored here.
    if (!table_)
        return;
    sortExchangeData();
    doLayout();
}

// The manager's current event id selects the event's recipes, and another id the ordinary ones.
// True means that no shortage was noted. Shortages are gathered into one prompt, a line for each,
// so the player sees them together. An unknown recipe, or a material that the catalogue lacks,
// gives false without a prompt.
bool DialogDbdr::hasEnoughMaterials(int index, int activityId)
{
    const VXGameExchangeItem* entry =
        activityId == exchange().getOptActivityId() ? exchange().getActItem(index) : exchange().getExchangeItem(index);
    if (!entry)
        return false;
    std::string message;
    for (const auto& material : entry->materials()) {
        if (material.id >= kUntestedLow && material.id <= kUntestedHigh)
            break;
        std::string name;
        if (isCurrency(material.id))
            name = text(TextId{GameComm::getPriceNameStrId(material.id)});
        else if (const auto* article = findTemplate(material.id))
            name = article->getName();
        else
            return false;
        const int owned = ownedCount(material.id);
        if (owned >= material.count)
            continue;
        if (!message.empty())
            message += "\r\n";
        // Doubled braces come out of fmt as single ones, which gives the prompt its colour tags.
        // With 3 owned of 10 needed, the line ends in (3/10).
        message += fmt::format("[{{c #ff0000}}{}{{/c}}]{}{{c #a00bd9}}({}/{}){{/c}}", CCRichText::literal(name),
                               text(kNotEnough), owned, material.count);
    }
    if (message.empty())
        return true;
    ui::ask({.text = message, .size = Size{430, 270}, .level = level() + 1, .parent = this});
    return false;
}

void DialogDbdr::onClickExchange(int index)
{
    if (hasEnoughMaterials(index, 0))
        exchange().reqExchangeArticle(index, 0);
}

void DialogDbdr::onClickOptExchange(int index)
{
    // Read once, so that the check and the request refer to the same event.
    const int activityId = exchange().getOptActivityId();
    if (hasEnoughMaterials(index, activityId))
        exchange().reqExchangeArticle(index, activityId);
}

void DialogDbdr::clickArticleInfo(Node& icon, int articleId)
{
    auto* popup =
        CCArticlesInfoLayer::createArticleInfo(level() + 1, articleId, CCArticlesInfoLayer::kCatalogue, false, false);
    if (!popup)
        return;
    const Vec2 world = icon.toWorld({0, 0});
    popup->setPosition({world.x - popup->width() / 2, world.y + popup->height() / 4});
    addChild(popup);
}

// Keeps the player's place in the list, which a rebuild through `doLayout` would lose. The sorting
// comes first, because the table takes its row count and cells from `shown_`; the offset is read
// before the reload and put back after it.
void DialogDbdr::refresh()
{
    sortExchangeData();
    if (!table_)
        return doLayout();
    setRemainLabel();
    const float offset = table_->contentOffset().y;
    table_->reloadData();
    table_->setContentOffset({0, offset});
}

bool DialogDbdr::onRspDbdrData(const google::protobuf::MessageLite* /*answer*/)
{
    // An answer for a tab that is not open needs no drawing, as opening that tab reads the manager
    // afresh through `sortExchangeData`.
    if (tab_ != kActivityTab)
        refresh();
    return true;
}

bool DialogDbdr::onRspDbdrOptData(const google::protobuf::MessageLite* /*answer*/)
{
    if (tab_ == kActivityTab)
        refresh();
    return true;
}
