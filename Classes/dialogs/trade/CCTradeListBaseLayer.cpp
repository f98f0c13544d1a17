/*
 * Fills a scrolling table with market listings for two tabs and lets the player filter and sort
 * them. init subscribes to the trade module and asks for its data; the answer reaches
 * onRspTradeList, which picks entries with searchWithType, orders them with sortShown and redraws
 * through rushTradeLayer. The base class owns the interface, while the two derived tabs supply the
 * conditions of the serchThings_ methods. These steps share shown_, a list of trade ids, with
 * positions_ as a shortcut back to the module's entries, so the layer itself stores no entry
 * pointers.
 */
#include "dialogs/trade/CCTradeListBaseLayer.h"

#include "ControlExt/CCDropDownMenu.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/trade/CCTradeItemNode.h"
#include "engine/Environment.h"
#include "engine/MenuItem.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "logic/trade/VXGamePlayerTrade.h"

#include <algorithm>

using engine::Color;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kFilterHeader{849};
constexpr TextId kAllName{850};
constexpr TextId kEquipmentName{851};
constexpr TextId kPetsName{852};
constexpr TextId kOthersName{853};
constexpr TextId kMaterialsName{1064};
constexpr TextId kEmpty{348};
constexpr TextId kTooFast{996};
constexpr TextId kLevelCaption{103};
constexpr TextId kFightCaption{88};
constexpr TextId kPriceCaption{497};

// An article id carries its kind in the millions: 51,000,123 / 1,000,000 gives 51, the equipment
// kind.
constexpr int kKindDivisor = 1'000'000;
constexpr int kMaterialKind = 12;
constexpr int kEquipmentKind = 51;
constexpr int kJewelKind = 50;
constexpr int kPetKinds[] = {18, 19, 21};
constexpr int kPerRow = 3;
constexpr int kRowsInView = 5;
// From this many entries on, an answer keeps the rows in view where they are.
constexpr int kKeepRowsFrom = 16;
constexpr Size kSortBar{295.1f, 35.1f};
// Five filter rows of 41.6 take 208 of the 216, so a sixth row needs a taller list. ccTouchBegan
// uses the same size as its hit area.
constexpr Size kListBg{137.8f, 216};
constexpr Size kFilterItem{130, 41.6f};
constexpr Color kCaptionColor{93, 61, 9};
// The table and the layer itself both stand this far below the level's priority value; the sort
// bar is only 1 below it.
constexpr int kAboveCells = 10;

struct FilterRow {
    int filter;
    TextId name;
};
// In the order of the list, the first directly above the button.
constexpr FilterRow kFilterRows[] = {
    {CCTradeListBaseLayer::kOthers, kOthersName}, {CCTradeListBaseLayer::kMaterials, kMaterialsName},
    {CCTradeListBaseLayer::kPets, kPetsName},     {CCTradeListBaseLayer::kEquipment, kEquipmentName},
    {CCTradeListBaseLayer::kAll, kAllName},
};

// A trade id matches no row and gets the header text, the same words the button shows before a
// choice is made.
TextId filterName(int filter)
{
    for (const auto& row : kFilterRows) {
        if (row.filter == filter)
            return row.name;
    }
    return kFilterHeader;
}

using Entry = const GamePlayerTradeItem*;
using Comparator = bool (*)(Entry, Entry);

// Descending order swaps the operands of a strict less-than. Negating the ascending comparator
// instead would return true for equal entries, which std::ranges::sort does not allow.
bool sortLvDown(Entry a, Entry b)
{
    return b->getNeedPlayerLv() < a->getNeedPlayerLv();
}
bool sortLvUp(Entry a, Entry b)
{
    return a->getNeedPlayerLv() < b->getNeedPlayerLv();
}
bool sortFightValueDown(Entry a, Entry b)
{
    return b->getFightValue() < a->getFightValue();
}
bool sortFightValueUp(Entry a, Entry b)
{
    return a->getFightValue() < b->getFightValue();
}
bool sortPriceDown(Entry a, Entry b)
{
    return b->getPrice() < a->getPrice();
}
bool sortPriceUp(Entry a, Entry b)
{
    return a->getPrice() < b->getPrice();
}

// Ties a toggle's tag to its caption and to one comparator for each of the toggle's two states.
struct SortRow {
    int tag;
    TextId caption;
    Comparator down; // state 0
    Comparator up;   // state 1
};
// The order must follow SortMode, two values to a row: onSortItems stores 2 * row + state and
// sortShown takes it apart again. kFightUp is 3, so 3 / 2 gives row 1 and the odd remainder picks
// `up`.
constexpr SortRow kSortRows[] = {
    {CCTradeListBaseLayer::kLevelSortTag, kLevelCaption, sortLvDown, sortLvUp},
    {CCTradeListBaseLayer::kFightSortTag, kFightCaption, sortFightValueDown, sortFightValueUp},
    {CCTradeListBaseLayer::kPriceSortTag, kPriceCaption, sortPriceDown, sortPriceUp},
};

// Builds one face of a sort toggle. The caption sits 11 left of the middle, which leaves room for
// the arrow at the right edge.
engine::MenuItem* sortState(TextId caption, std::string_view arrow)
{
    auto* item = engine::MenuItem::create();
    auto* button = ui::sprite(item, "commBtn/btn3_n.png");
    const Size size = button->size();
    item->setSize(size);
    button->setPosition({size.width / 2, size.height / 2});
    ui::label(
        item, text(caption),
        {.size = 22, .color = kCaptionColor, .at = {(size.width - 22) / 2, size.height / 2}, .anchor = ui::kMiddle});
    ui::sprite(item, arrow, {.at = {size.width - 5, size.height / 2}, .anchor = ui::kRight});
    return item;
}

// Builds one face of a drop-down row, still without a parent; setMenuList gives each menu item a
// plain and a selected one.
engine::Node* filterItemNode(TextId caption, bool selected)
{
    auto* node = ui::node(nullptr, {.size = kFilterItem});
    if (selected)
        ui::sprite(
            node, "trade/menu_select.png",
            {.stretch = {128, 35}, .at = {kFilterItem.width / 2, kFilterItem.height / 2 - 1}, .anchor = ui::kMiddle});
    ui::label(node, text(caption), {.size = 18, .at = ui::kCentered, .anchor = ui::kMiddle});
    ui::sprite(node, "commFrame/line2.png", {.at = {kFilterItem.width / 2, 0}, .anchor = ui::kMiddle});
    return node;
}

} // namespace

CCTradeListBaseLayer::CCTradeListBaseLayer(int level) : level_(level) {}

CCTradeListBaseLayer::~CCTradeListBaseLayer() = default;

// `filter` may be a Filter value or a trade id; a trade id opens the tab with that single listing.
CCTradeBuyLayer* CCTradeBuyLayer::create(int level, Size size, int filter)
{
    auto* layer = engine::make<CCTradeBuyLayer>(level);
    return layer->init(size, kBuy, filter) ? layer : nullptr;
}

// Starts with kAll. This tab does not override serchThings_tradeId, so a trade id as its filter
// would give an empty list.
CCTradeMineLayer* CCTradeMineLayer::create(int level, Size size)
{
    auto* layer = engine::make<CCTradeMineLayer>(level);
    return layer->init(size, kMine, kAll) ? layer : nullptr;
}

// Has to run before the other methods: rowSize and rushTradeLayer need tableBg_, and the searches
// need module_. The table is not made here but by the first rushTradeLayer call, so table() is
// null until then.
bool CCTradeListBaseLayer::init(Size size, int mode, int filter)
{
    filter_ = filter;
    mode_ = mode;
    module_ = &roleData<VXGamePlayerTrade>();
    // The subscription comes before the request below, so that an answer cannot arrive while
    // nobody listens.
    observers_ += module_->regDataServers(MakeDelegate(this, &CCTradeListBaseLayer::onRspTradeList));
    // Both tabs ask for the whole market; the own listings are picked out here.
    module_->initDefaultValue(false);

    setSize(size);
    const Size backgroundSize{size.width - 10, size.height * 0.84f};
    tableBg_ = ui::panel(this, "commFrame/bg_act.png",
                         {.size = backgroundSize,
                          .insets = {10, 9, 10, 9},
                          .tag = kTableBgTag,
                          .at = {size.width / 2, size.height - 8},
                          .anchor = ui::kTop});
    ui::sprite(tableBg_, "commFrame/light2.png", {.at = {backgroundSize.width / 2, 0}, .anchor = ui::kTop});
    buildSortBar();
    setMenuList();

    setTouchEnabled(true);
    setTouchPriority(ui::levelPriority(level_) - kAboveCells);
    ui::showWait();
    return true;
}

// The toggles stand at the left end, the middle and the right end of the bar, each anchored on its
// own side so that the outer two do not stick out.
void CCTradeListBaseLayer::buildSortBar()
{
    auto* bar = ui::layer(this, {.size = kSortBar, .at = {width() - 50 - kSortBar.width, height() - 3}});
    auto* menu = ui::menu(bar, {.size = kSortBar, .priority = ui::levelPriority(level_) - 1});
    const float xs[] = {0, kSortBar.width / 2, kSortBar.width};
    const Vec2 anchors[] = {ui::kLeft, ui::kMiddle, ui::kRight};
    for (int i = 0; i < 3; ++i) {
        const auto& row = kSortRows[i];
        // The faces must keep this order: index 0 is the down arrow and index 1 the up arrow, as
        // the comparators in SortRow expect. The cast in the handler holds because the handler is
        // attached to toggles only.
        auto* toggle = engine::MenuItemToggle::create(
            {sortState(row.caption, "trade/down.png"), sortState(row.caption, "trade/up.png")},
            ui::withSound(ui::Sound::Click,
                          [this](engine::MenuItem& item) { onSortItems(static_cast<engine::MenuItemToggle&>(item)); }));
        ui::add(menu, toggle, {.tag = row.tag, .at = {xs[i], kSortBar.height / 2}, .anchor = anchors[i]});
    }
}

// The button shows the general header until a filter is picked, whatever filter the tab was opened
// with. Its label has a tag because dropMenuCallBack looks it up by that.
void CCTradeListBaseLayer::setMenuList()
{
    dropDown_ = CCDropDownMenu::create(level_ + 1, ui::sprite(nullptr, "commBtn/btn3_s.png"),
                                       ui::sprite(nullptr, "commBtn/btn3_n.png"));
    dropDown_->setDirection(DropDownMenuDirection::Up);
    ui::add(this, dropDown_, {.tag = kDropDownTag, .at = {36.4f, 19.5f}, .z = 2});
    ui::label(
        dropDown_, text(kFilterHeader),
        {.size = 22, .color = kCaptionColor, .tag = kDropDownLabelTag, .at = ui::kCentered, .anchor = ui::kMiddle});
    dropDown_->addListBg(kListBg, "commFrame/bg_info.png");
    for (const auto& row : kFilterRows) {
        auto* item = engine::MenuItemSprite::create(filterItemNode(row.name, false), filterItemNode(row.name, true),
                                                    [this](engine::MenuItem& chosen) { dropMenuCallBack(chosen); });
        // The filter value goes along as the item's tag, which dropMenuCallBack reads back as the
        // chosen filter.
        dropDown_->addListItem(item, row.filter);
    }
}

// Filters the entries the module already holds; no new request is sent. lastDropItem_ starts at
// -1, which is no filter's value, so the first choice goes through even if it equals the current
// filter.
void CCTradeListBaseLayer::dropMenuCallBack(engine::Node& item)
{
    ui::play(ui::Sound::Click);
    if (item.tag() == lastDropItem_)
        return;
    lastDropItem_ = item.tag();
    searchWithType(item.tag());
    rushTradeLayer(kKeepOffset);
    dropDown_->hideList();
    if (auto* header = dynamic_cast<engine::Label*>(dropDown_->childByTag(kDropDownLabelTag)))
        header->setText(text(filterName(filter_)));
}

int CCTradeListBaseLayer::kindOf(const GamePlayerTradeItem& entry)
{
    return entry.getArticleId() / kKindDivisor;
}

// An end time of zero or less means the listing has run out; the clock is not consulted here.
bool CCTradeListBaseLayer::isRunning(const GamePlayerTradeItem& entry) const
{
    return entry.getEndTime() > 0;
}

// Both ids must match, so a listing with the same user id but another player id does not count as
// own.
bool CCTradeListBaseLayer::isOwn(const GamePlayerTradeItem& entry) const
{
    return entry.getUserId() == ownUserId() && entry.getPlayerId() == ownPlayerId();
}

bool CCTradeListBaseLayer::isPet(const GamePlayerTradeItem& entry)
{
    return std::ranges::find(kPetKinds, kindOf(entry)) != std::end(kPetKinds);
}

// Kind 50 is ruled out here and has no search of its own, so such an entry is listed under kAll or
// by its trade id.
bool CCTradeListBaseLayer::isOther(const GamePlayerTradeItem& entry)
{
    const int kind = kindOf(entry);
    return !isPet(entry) && kind != kMaterialKind && kind != kJewelKind && kind != kEquipmentKind;
}

// This only appends, so searchWithType clears shown_ and positions_ first. The index stored with
// each id is a hint that entryOf checks before using it.
void CCTradeListBaseLayer::appendWhere(const std::function<bool(const GamePlayerTradeItem&)>& pass, bool firstOnly)
{
    for (int index = 0; index < module_->getTradeItemCount(); ++index) {
        const auto* entry = module_->getTradeItemByIndex(index);
        if (!entry || !pass(*entry))
            continue;
        positions_[entry->getTradeId()] = index;
        shown_.push_back(entry->getTradeId());
        if (firstOnly)
            return;
    }
}

// The remembered position spares a search but counts only while the id there still matches. If an
// entry has moved from position 4 to 3, position 4 holds another id or nothing, and the lookup by
// trade id decides.
const GamePlayerTradeItem* CCTradeListBaseLayer::entryOf(int tradeId) const
{
    if (const auto found = positions_.find(tradeId); found != positions_.end()) {
        const auto* entry = module_->getTradeItemByIndex(found->second);
        if (entry && entry->getTradeId() == tradeId)
            return entry;
    }
    return module_->getTradeItemByTradeId(tradeId);
}

void CCTradeBuyLayer::serchThings_pet()
{
    appendWhere([this](const auto& entry) { return isRunning(entry) && isPet(entry); });
}

void CCTradeBuyLayer::serchThings_byType(int kind)
{
    appendWhere([this, kind](const auto& entry) { return isRunning(entry) && kindOf(entry) == kind; });
}

void CCTradeBuyLayer::serchThings_other()
{
    appendWhere([this](const auto& entry) { return isRunning(entry) && isOther(entry); });
}

void CCTradeBuyLayer::serchThings_all()
{
    appendWhere([this](const auto& entry) { return isRunning(entry); });
}

// Unlike the other searches of this tab it does not ask for isRunning, so a listing that has run
// out is found too. It stops at the first match.
void CCTradeBuyLayer::serchThings_tradeId(int tradeId)
{
    appendWhere([tradeId](const auto& entry) { return entry.getTradeId() == tradeId; }, true);
}

void CCTradeMineLayer::serchThings_pet()
{
    appendWhere([this](const auto& entry) { return isOwn(entry) && isPet(entry); });
}

void CCTradeMineLayer::serchThings_byType(int kind)
{
    appendWhere([this, kind](const auto& entry) { return isOwn(entry) && kindOf(entry) == kind; });
}

void CCTradeMineLayer::serchThings_other()
{
    appendWhere([this](const auto& entry) { return isOwn(entry) && isOther(entry); });
}

void CCTradeMineLayer::serchThings_all()
{
    appendWhere([this](const auto& entry) { return isOwn(entry); });
}

// Rebuilds shown_ from scratch in the module's order. It neither sorts nor redraws; the table
// follows only after rushTradeLayer. Any value outside the Filter range is taken as a trade id.
void CCTradeListBaseLayer::searchWithType(int filter)
{
    shown_.clear();
    positions_.clear();
    filter_ = filter;
    switch (filter) {
    case kEquipment:
        return serchThings_byType(kEquipmentKind);
    case kMaterials:
        return serchThings_byType(kMaterialKind);
    case kPets:
        return serchThings_pet();
    case kOthers:
        return serchThings_other();
    case kAll:
        return serchThings_all();
    default:
        return serchThings_tradeId(filter);
    }
}

// Looks each id up once and sorts the entries, not the ids. Ids whose entry has gone drop out, so
// shown_ can shrink here. The sort is not stable: entries with equal keys may change places.
void CCTradeListBaseLayer::sortShown()
{
    if (sortMode_ == kUnsorted)
        return;
    const auto& row = kSortRows[sortMode_ / 2];
    const Comparator compare = sortMode_ % 2 == 1 ? row.up : row.down;
    std::vector<const GamePlayerTradeItem*> entries;
    entries.reserve(shown_.size());
    for (const int id : shown_) {
        if (const auto* entry = entryOf(id))
            entries.push_back(entry);
    }
    std::ranges::sort(entries, compare);
    shown_.clear();
    for (const auto* entry : entries)
        shown_.push_back(entry->getTradeId());
}

// One time stamp serves all three toggles, so switching from level to price has to wait as well.
// After a sort at second 100, a tap at 101 is refused and one at 102 works.
void CCTradeListBaseLayer::onSortItems(engine::MenuItemToggle& toggle)
{
    const int state = toggle.selectedIndex();
    const auto now = engine::nowSeconds();
    if (now <= lastSortTime_ + 1) {
        ui::tip(kTooFast);
        // The toggle has already switched its arrow at this point. Turning it back keeps the arrow
        // in step with sortMode_, which a refused tap leaves alone.
        toggle.setSelectedIndex(1 - state);
        return;
    }
    lastSortTime_ = now;
    for (int i = 0; i < 3; ++i) {
        if (kSortRows[i].tag == toggle.tag())
            sortMode_ = 2 * i + state;
    }
    sortShown();
    rushTradeLayer(kKeepOffset);
}

// Runs for each answer, later refreshes included, and applies the filter and sort in force. The
// old count is taken first because searchWithType clears the list.
bool CCTradeListBaseLayer::onRspTradeList(GamePlayerTrade& module)
{
    module_ = &module;
    const int old = static_cast<int>(shown_.size());
    searchWithType(filter_);
    sortShown();
    const int now = static_cast<int>(shown_.size());
    // 16 entries make 6 rows, one more than the view holds; with fewer there is nothing to scroll,
    // so no offset is worked out.
    if (old > 0 && now >= kKeepRowsFrom && table_) {
        const float rowHeight = table_->viewSize().height / kRowsInView;
        // The offset counts from the bottom of the content, so added rows have to lower it. Going
        // from 20 to 26 entries gives 19 / 3 - 25 / 3 = 6 - 8, and the offset drops by two row
        // heights.
        const float offset = table_->contentOffset().y + rowHeight * ((old - 1) / kPerRow - (now - 1) / kPerRow);
        rushTradeLayer(static_cast<int>(offset));
    } else {
        rushTradeLayer(kKeepOffset);
    }
    return true;
}

// An empty list still counts one row, which carries the message. 7 entries give 6 / 3 + 1 = 3
// rows.
int CCTradeListBaseLayer::numberOfRows() const
{
    return shown_.empty() ? 1 : (static_cast<int>(shown_.size()) - 1) / kPerRow + 1;
}

// The table asks for this again through sizeOf, because a row changes from the whole view to a
// fifth of it once there are entries.
Size CCTradeListBaseLayer::rowSize() const
{
    const Size view = tableBg_->size();
    return shown_.empty() ? view : Size{view.width, view.height / kRowsInView};
}

// The first call makes the table, later ones reload it. The offset is set after that, so it
// applies to the new rows; the horizontal offset stays as it is.
void CCTradeListBaseLayer::rushTradeLayer(int offset)
{
    if (!table_) {
        table_ = ui::table(tableBg_, {.size = tableBg_->size(),
                                      .rowSize = rowSize(),
                                      .z = 1,
                                      .priority = ui::levelPriority(level_) - kAboveCells,
                                      .count = [this] { return numberOfRows(); },
                                      .fill = [this](engine::Node& row, int index) { fillRow(row, index); },
                                      .sizeOf = [this](int) { return rowSize(); }});
    } else {
        table_->reloadData();
    }
    if (offset != kKeepOffset)
        table_->setContentOffset({table_->contentOffset().x, static_cast<float>(offset)});
}

void CCTradeListBaseLayer::fillRow(engine::Node& row, int index)
{
    const Size size = row.size();
    if (shown_.empty()) {
        // The white words read over a dark shadow on the light row.
        ui::label(row, text(kEmpty), {.size = 24, .shadow = true, .at = ui::kCentered, .anchor = ui::kMiddle});
        return;
    }
    // Three cells of 0.3 and four gaps of 0.025 add up to the full width. The last cell starts at
    // 0.675 and ends at 0.975.
    const Size cell{size.width * 0.3f, size.height * 0.93f};
    const float gap = size.width * 0.025f;
    for (int column = 0; column < kPerRow; ++column) {
        const auto at = static_cast<std::size_t>(index * kPerRow + column);
        if (at >= shown_.size())
            break;
        // An id whose entry has gone yields no node, and its place in the row stays empty.
        if (auto* node = CCTradeItemNode::create(level_, mode_, cell, entryOf(shown_[at])))
            ui::add(row, node, {.at = {gap + column * (gap + cell.width), 0}});
    }
}

// Acts only while the drop-down is open. A touch on the button or the list is left to them; one
// elsewhere closes the list and is claimed here. The list's area starts at the button's top edge
// because the list opens upwards.
bool CCTradeListBaseLayer::ccTouchBegan(const engine::Touch& touch)
{
    if (!dropDown_ || !dropDown_->isListOpen())
        return false;
    const Vec2 local = dropDown_->toLocal(touch.location);
    const engine::Rect button{{}, dropDown_->size()};
    const engine::Rect list{(dropDown_->width() - kListBg.width) / 2, dropDown_->height(), kListBg.width,
                            kListBg.height};
    if (button.contains(local) || list.contains(local))
        return false;
    dropDown_->hideList();
    return true;
}
