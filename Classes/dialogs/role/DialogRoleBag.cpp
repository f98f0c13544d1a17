// The bag tab of the role window: five cells to a row, in bag order or with equipment first.

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/role/DialogRole.h"
#include "dialogs/trade/CCTradeListBaseLayer.h"
#include "dialogs/trade/DialogSceneTrade.h"
#include "engine/TableView.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGamePlayerBag.h"

#include <fmt/format.h>

using engine::MenuItem;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kEquipmentFirstCaption{146};
constexpr TextId kBagOrderCaption{147};
constexpr TextId kUnlockLead{209};
constexpr TextId kUnlockEnd{210};

constexpr int kMarketFunction = 1009;
constexpr int kCellsPerRow = 5;
constexpr float kCellStep = 77;
// Rows are 75 high except the last, which is 66, the height of the cell menu itself. The extra 9
// units are the gap under a row, and the last row has nothing below it to be kept apart from.
constexpr Size kRow{375, 75};
constexpr Size kLastRow{375, 66};
constexpr engine::Color kBrown{72, 25, 0};
constexpr int kSkillBookClass = 19;
constexpr int kFirstMarkedKind = 6;
constexpr int kLastMarkedKind = 10;

// Both ends count, so 50000000 and 51999999 are equipment and 52000000 is not. The same test
// decides the sort order in initBagArticles and fillBagRow and the kind of popup a tap opens.
bool isEquipment(int articleId)
{
    return articleId >= 50'000'000 && articleId <= 51'999'999;
}

// What a cell holds, when its owned item and that item's definition both exist.
struct Held {
    const GamePlayerArticlesItem* item = nullptr;
    const GameArticles* definition = nullptr;
};

// Gives both pointers or neither: an empty cell, an item the player's list does not know and an
// item without a definition all come back as an empty Held. Callers therefore test only the item
// before using the definition.
Held heldIn(const GameBagCell& cell)
{
    if (cell.isEmpty())
        return {};
    const auto* item = roleData<GamePlayerArticlesList>().findMyArticles(cell.getArticlesSeqId());
    const auto* definition = item ? findTemplate(item->articlesId) : nullptr;
    return definition ? Held{item, definition} : Held{};
}

// Five or more values give one mark, three or four the other, and fewer give an empty string,
// which makeBagCell takes as no mark. Missing jewelry data counts as zero values.
std::string_view jewelMark(const GamePlayerArticlesItem& item)
{
    const auto* jewel = item.dataAs<VXGamePlayerArticlesJewelryData>();
    const int count = jewel ? jewel->getFightSpanValueCount() : 0;
    return count >= 5 ? "roleinfo/j.png" : count >= 3 ? "roleinfo/y.png" : "";
}

} // namespace

// Order matters here. The table and the free-cell label must be in the panel before
// addBagViewSwitch runs, because that call activates the starting view, which fills both by
// looking them up by tag.
void DialogRole::initPlayerBagInterface()
{
    prepareRightPanel();
    // Each rebuild of the tab starts in bag order again, whatever view was chosen before.
    bagViewType_ = kBagOrder;
    auto& panel = *rightPanel_;
    const auto [width, height] = panel.size();

    ui::panel(panel, "commFrame/bg_bottom.png", {.size = panel.size() - Size{5, 5}, .at = ui::kCentered});
    ui::panel(panel, "commFrame/kuang2.png", {.size = panel.size() - Size{5, 5}, .at = ui::kCentered});
    ui::panel(panel, "commFrame/main_bg_5.png", {.size = panel.size(), .at = ui::kCentered, .z = 2});
    auto* upper = ui::sprite(panel, "commFrame/light2.png", {.at = {width / 2, 500}, .anchor = ui::kTop});
    auto* lower = ui::sprite(panel, "commFrame/light1.png", {.at = {width / 2, 75}, .anchor = ui::kBottom});
    for (auto* light : {upper, lower}) {
        light->setScaleX(width / light->width());
        auto* line = ui::sprite(panel, "roleinfo/line.png",
                                {.rect = engine::Rect{50, 0, 100, 2}, .at = {width / 2, light->y()}});
        line->setScaleX(width / line->width());
    }

    // The table starts 2 above the lower light, at 77, and is 420 high, so it ends at 497, just
    // under the upper line at 500. Its callbacks read bagCells_ when called, so changing that list
    // and reloading is enough to change the grid.
    ui::table(panel, {.size = {375, 420},
                      .tag = kBagTableTag,
                      .at = {28, lower->y() + 2},
                      .priority = menuPriority() - 2,
                      .count = [this] { return bagRowCount(); },
                      .fill = [this](Node& row, int index) { fillBagRow(row, index); },
                      .sizeOf = [this](int row) { return bagRowSize(row); }});

    auto* freeCells = ui::label(
        panel, "",
        {.size = 20, .color = kBrown, .tag = kFreeCellsTag, .at = {width - 15, height - 25}, .anchor = ui::kRight});
    addBagViewSwitch(panel, freeCells->y());

    if (VXGameGuideMgr::getInstance()->isOpenTabId(kMarketFunction))
        addBagButton(panel, Vec2{95, 30} * 1.3f, "roleinfo/pm.png", &DialogRole::onClickPaiMaiBtn);
    addBagButton(panel, Vec2{240, 30} * 1.3f, "roleinfo/zl.png", &DialogRole::onClickZhengLiBtn);
}

// Adds the two view choices and starts the first fill of the table. Each item's tag is its view
// number, which onChangeBagType hands straight to initBagArticles, so the tags must stay equal to
// the view constants.
Node* DialogRole::addBagViewSwitch(Node& panel, float labelY)
{
    const Size menuSize = Size{140, 25} * 1.3f;
    // The menu is 182 by 32.5. Lowering it by half its height, 16.25, centers it on the free-cell
    // label's line.
    auto* menu = ui::menu<CCMenuSimple>(
        panel, {.size = menuSize, .at = {30, labelY - menuSize.height / 2}, .priority = menuPriority() - 2});
    const auto face = [](TextId caption, std::string_view box, float gap) {
        auto* node = ui::node(nullptr, {.size = Size{65, 25} * 1.3f});
        auto* picture = ui::sprite(node, box, {.at = {0, node->height() / 2}});
        ui::label(
            node, text(caption),
            {.size = 20, .color = kBrown, .at = {picture->width() / 2 + gap, node->height() / 2}, .anchor = ui::kLeft});
        return node;
    };
    for (const int view : {kEquipmentFirst, kBagOrder}) {
        const TextId caption = view == kEquipmentFirst ? kEquipmentFirstCaption : kBagOrderCaption;
        auto* item = engine::MenuItemSprite::create(face(caption, "roleinfo/selectnull.png", 3),
                                                    face(caption, "roleinfo/select.png", 5),
                                                    [this](MenuItem& tapped) { onChangeBagType(tapped); });
        if (view == kEquipmentFirst)
            ui::add(menu, item, {.tag = view, .at = {menuSize.width, 0}, .anchor = ui::kBottomRight});
        else
            ui::add(menu, item, {.tag = view, .at = {0, 0}, .anchor = ui::kBottomLeft});
    }
    auto* start = menu->childByTag<MenuItem>(kBagOrder);
    menu->select(start);
    // Activating the item runs onChangeBagType as a tap would, and that is what first fills
    // bagCells_. Without it the table would have no rows built for this view and the free-cell
    // label would stay blank.
    start->activate();
    menu->SetSelectItem(start);
    return menu;
}

void DialogRole::addBagButton(Node& panel, Vec2 at, std::string_view caption, void (DialogRole::*onTap)())
{
    // The button has no sound of its own because both handlers passed in play the click
    // themselves; with one set, a tap would sound twice.
    ui::controlButton(panel, {.skin = {"commBtn/btn2_n.png", "commBtn/btn2_n.png"},
                              .size = {132, 50},
                              .picture = caption,
                              .at = at,
                              .priority = menuPriority() - 1,
                              .sound = ui::Sound::None,
                              .onTap = [this, onTap] { (this->*onTap)(); }});
}

// Null when there is no right panel or when it holds no bag table, as on another tab.
// initBagArticles relies on this to do nothing in that case.
engine::TableView* DialogRole::bagTable() const
{
    return rightPanel_ ? rightPanel_->childByTag<engine::TableView>(kBagTableTag) : nullptr;
}

// Rounds down, so only full rows are counted and fillBagRow can index bagCells_ without a check.
// Twelve cells, for example, give two rows that use positions 0 to 9.
int DialogRole::bagRowCount() const
{
    return static_cast<int>(bagCells_.size()) / kCellsPerRow;
}

Size DialogRole::bagRowSize(int row) const
{
    return row + 1 == bagRowCount() ? kLastRow : kRow;
}

// Rebuilds the list of bag cell indices in the chosen order, then reloads the table from it.
// bagCells_ maps a position in the grid to a cell's index in the bag, and the two differ once
// equipment is moved forward.
void DialogRole::initBagArticles(int viewType, const void* /*unused*/)
{
    auto* table = bagTable();
    if (!table)
        return;
    bagViewType_ = viewType;
    // The offset has to be read before the list is cleared and the table reloaded. A refill puts
    // the player back at the same scroll position, while a first fill, with no cells yet, goes to
    // the top.
    const std::optional<Vec2> offset = bagCells_.empty() ? std::nullopt : std::optional(table->contentOffset());

    bagCells_.clear();
    const auto& bag = roleData<VXGamePlayerBag>();
    for (const auto& cell : bag.cells()) {
        const auto [item, definition] = heldIn(cell);
        if (viewType == kEquipmentFirst && item && isEquipment(item->articlesId))
            bagCells_.insert(bagCells_.begin(), cell.getIndex());
        else
            bagCells_.push_back(cell.getIndex());
    }

    table->reloadData();
    if (offset)
        table->setContentOffset(*offset);
    else
        table->scrollToTop();
    refreshFreeCells();
}

// Shows empty cells over usable cells. It needs rightPanel_ to be set, which initBagArticles has
// already established by finding the table.
void DialogRole::refreshFreeCells()
{
    if (auto* label = rightPanel_->childByTag<engine::Label>(kFreeCellsTag)) {
        const auto& bag = roleData<VXGamePlayerBag>();
        label->setText(fmt::format("{}/{}", bag.getNullCellCount(), bag.getCanUseCellCount()));
    }
}

void DialogRole::fillBagRow(Node& cell, int row)
{
    const float height = bagRowSize(row).height;
    // The menu sits at the top of the row: 9 up in a 75-high row and at 0 in the last, 66-high
    // one.
    auto* menu = ui::menu<CCMenuSimple>(
        cell, {.size = kLastRow, .tag = kBagRowMenuTag, .at = {0, height - 66}, .priority = menuPriority() - 1});
    menu->setClipNode(bagTable());
    std::vector<MenuItem*> items;
    for (int position = row * kCellsPerRow; position < (row + 1) * kCellsPerRow; ++position) {
        auto* item = makeBagCell(position);
        const auto* bagCell = roleData<GamePlayerBag>().getCell(bagCells_[position]);
        const auto [held, definition] = bagCell ? heldIn(*bagCell) : Held{};
        // Equipment goes to the front again, which undoes the reversal within this row: positions
        // holding cells 3, 1, 0, 2, 4 are drawn as 1, 3, 0, 2, 4. The tags keep the position in
        // bagCells_, so a tag is not the column on screen.
        if (bagViewType_ == kEquipmentFirst && held && isEquipment(held->articlesId))
            items.insert(items.begin(), item);
        else
            items.push_back(item);
    }
    for (std::size_t k = 0; k < items.size(); ++k)
        ui::add(menu, items[k], {.at = {kCellStep * k, 0}, .anchor = ui::kBottomLeft});
}

// Builds one cell, leaving early as soon as nothing more is to be drawn. The tag set here is what
// onClickBagArticlesItem uses to find the cell again.
MenuItem* DialogRole::makeBagCell(int position)
{
    auto* item = CCMenuItemWithParticles::create([this](MenuItem& tapped) { onClickBagArticlesItem(tapped); }, {});
    item->setTag(position);
    auto* background = ui::sprite(item, "commFrame/bg_article.png");
    item->setSize(background->size());
    background->setPosition({item->width() / 2, item->height() / 2});

    const auto* cell = roleData<GamePlayerBag>().getCell(bagCells_[position]);
    if (!cell)
        return item;
    // A locked cell stays enabled, since tapping it is how the player asks to unlock it. Cells
    // without a usable item are disabled below.
    if (cell->isLocked()) {
        ui::sprite(item, "roleinfo/baglock.png", {.at = ui::kCentered, .scale = 1.3f});
        return item;
    }
    const auto [held, definition] = heldIn(*cell);
    if (!held) {
        item->setEnabled(false);
        return item;
    }
    const int articleClass = article::classOf(held->articlesId);
    const bool wearable = articleClass == article::kEquipClass || articleClass == article::kOrnamentClass;
    // In the equipment view other goods are not left out of the list. Their cells look empty and
    // cannot be tapped, so the grid keeps its number of rows.
    if (bagViewType_ == kEquipmentFirst && !wearable) {
        item->setEnabled(false);
        return item;
    }
    const char* folder = articleClass == kSkillBookClass ? "skill" : "equip";
    ui::sprite(item, fmt::format("{}/{}.png", folder, definition->getImage()), {.at = ui::kCentered, .scale = 1.3f});
    const Vec2 corner{item->width() - 5, 5};
    // Ornaments show no count. Their corner is kept for the jewel mark, which only kinds 6 to 10
    // can have.
    if (articleClass != article::kOrnamentClass) {
        auto* count =
            CCLableWithStroke::create(fmt::format("{}", cell->getArticlesCount()), GameComm::getFontName(), 20);
        ui::add(item, count, {.at = corner, .anchor = ui::kBottomRight});
        return item;
    }
    const int kind = article::subClassOf(held->articlesId);
    const auto mark = kind >= kFirstMarkedKind && kind <= kLastMarkedKind ? jewelMark(*held) : "";
    if (!mark.empty())
        ui::sprite(item, mark, {.at = corner, .anchor = ui::kBottomRight});
    return item;
}

void DialogRole::onClickBagArticlesItem(MenuItem& item)
{
    ui::play(ui::Sound::Click);
    const int position = item.tag();
    // The tag is checked against the current list, which may have been rebuilt since the item was
    // made.
    if (position < 0 || position >= static_cast<int>(bagCells_.size()))
        return;
    const auto* cell = roleData<GamePlayerBag>().getCell(bagCells_[position]);
    if (!cell)
        return;
    // Each row has its own menu, so selecting in one row does not clear another. This goes through
    // the rows now in the table and unselects everything but the tapped item. The cast holds
    // because fillBagRow puts only menu items into these menus.
    if (auto* table = bagTable()) {
        for (const auto& row : table->container()->children()) {
            auto* menu = row->childByTag(kBagRowMenuTag);
            for (const auto& other : menu ? menu->children() : std::vector<engine::Ref<Node>>{}) {
                if (other.get() != &item)
                    static_cast<MenuItem&>(*other).unselected();
            }
        }
    }

    if (cell->isLocked()) {
        const auto& bag = roleData<GamePlayerBag>();
        // Doubled braces are fmt's escape for single ones, so the dialog receives the price
        // between an opening and a closing color tag.
        const std::string question =
            fmt::format("{}{{c #008ad4}}{}{{/c}}{}?", text(kUnlockLead), bag.getUnlockPrice(), text(kUnlockEnd));
        DialogCommon::open({.text = question,
                            .size = Size{265, 155} * 1.3f,
                            .parent = this,
                            .delegate = MakeDelegate(this, [this](const DialogCommon::Answer& answer) {
                                onUnlockCellCallBack(answer.button);
                            })});
        return;
    }

    const auto* owned = roleData<GamePlayerArticlesList>().findMyArticles(cell->getArticlesSeqId());
    if (!owned)
        return;
    // Equipment is shown from the player's own data and sequence id, since two pieces with the
    // same article id can differ. Other goods are shown from the article id alone.
    CCArticlesInfoLayer* popup =
        isEquipment(owned->articlesId)
            ? CCArticlesInfoLayer::createNonConstInfo(level() + 1, owned->data.get(), CCArticlesInfoLayer::kBag, true,
                                                      true, cell->getArticlesSeqId())
            : CCArticlesInfoLayer::createArticleInfo(level() + 1, owned->articlesId, CCArticlesInfoLayer::kBag, false,
                                                     true);
    if (!popup)
        return;
    // The popup gets the cell's index in the bag, not the grid position, which changes with the
    // view.
    popup->setCellIndex(cell->getIndex());
    CCArticlesInfoLayer::openCentered(popup);
}

// Any answer but OK leaves the bag alone. The tapped cell is not passed on, so the bag itself
// decides which cell opens.
void DialogRole::onUnlockCellCallBack(int button)
{
    if (button == DialogCommon::Answer::kOk)
        roleData<GamePlayerBag>().unlockCell();
}

void DialogRole::onChangeBagType(MenuItem& item)
{
    ui::play(ui::Sound::Click);
    initBagArticles(item.tag());
}

void DialogRole::onClickZhengLiBtn()
{
    ui::play(ui::Sound::Click);
    ui::showWait();
    roleData<GamePlayerBag>().arrange();
}

// close comes last because opening the trade window still needs this window's level.
void DialogRole::onClickPaiMaiBtn()
{
    ui::play(ui::Sound::Click);
    DialogSceneTrade::open(level(), CCTradeListBaseLayer::kMaterials, DialogSceneTrade::kBuyTab);
    close();
}
