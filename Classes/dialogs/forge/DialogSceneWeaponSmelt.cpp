// The smelting tab of the forging window: ornaments from the bag are fed to a worn one for their experience, with the
// experience bar, the price and the attributes before and after.

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/Effects.h"
#include "ControlExt/WeaponEquipBg.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/items/CCPetBagMenuItem.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/forge/DialogSceneWeapon.h"
#include "dialogs/forge/ForgeColumns.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "engine/SpriteFrame.h"
#include "gamebase/GameComm.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameMakeArticlesMgr.h"
#include "logic/items/VXGameOrnamentSmelitMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/items/VXGamePlayerEquip.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace act = engine::act;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kTenThousand{3};
constexpr TextId kNoOrnament{594};
constexpr TextId kAtTheTop{760};
constexpr TextId kNothingChosen{568};
constexpr TextId kCoinShort{118};
constexpr TextId kExpShort{587};
constexpr TextId kRingQuestion{1043};
constexpr TextId kClass{1022};
constexpr TextId kLevel{588};

// Passed to runSuccWord by playSmeltEnd once the closing effect has run.
constexpr int kSmeltOperation = 20;
constexpr int kPerRow = 4;
// Levels given up for a rise of one class; initRonglian_sx folds levels past the top one by this
// number.
constexpr int kLevelsPerClass = 10;
// Denominator of the growth ratios in grown, so a growth of 10000 doubles a value. priceText also
// takes it as the point from which prices are shortened.
constexpr int kRatioUnit = 10000;
constexpr float kRowHeight = 72;
constexpr float kCellStep = 79;
// Exactly two rows of kRowHeight high, which is why initRonglianBag pads to two rows and
// scrollGridTo leaves the first eight cells alone.
constexpr Size kGridView{316, 144};
constexpr float kPreviewRow = 26;
constexpr float kPreviewHeight = 122.2f;
constexpr float kAttrBoxHeight = 125;
constexpr float kPriceBoxHeight = 44;
constexpr engine::Color kBandColor{142, 122, 87, 255};
constexpr engine::Color kGreen{0, 255, 0};
constexpr int kBarBackTag = 100024;
constexpr int kBarTag = 1;
// The timer node is a child of the window itself, so this tag must differ from the window's tags
// in the header, not just from those inside the tab.
constexpr int kSmeltTimerTag = 100025;

using Ornament = VXGamePlayerArticlesJewelryData;

// The equipment holds just a sequence id for the slot; the piece itself is looked up in the list
// of owned articles. Null when either of these is not there, which the callers treat as nothing
// worn.
const Ornament* wornOrnament(int slot)
{
    const auto* equip = findRoleData<VXGamePlayerEquip>();
    const auto* owned = findRoleData<GamePlayerArticlesList>();
    return equip && owned ? owned->findData<Ornament>(equip->getEquip(slot)) : nullptr;
}

// Gives 0 without equipment data. The crafting manager's checks take this id rather than the
// piece.
int wornSeqId(int slot)
{
    const auto* equip = findRoleData<VXGamePlayerEquip>();
    return equip ? equip->getEquip(slot) : 0;
}

// Goes from the bag cell through its sequence id to the owned piece. Null for a missing bag, a
// missing or empty cell, or a missing list of articles, so callers must test it even for a cell
// that was filled when the grid was built.
const Ornament* ornamentInCell(int cellIndex)
{
    const auto* bag = findRoleData<VXGamePlayerBag>();
    const auto* cell = bag ? bag->getCell(cellIndex) : nullptr;
    const auto* owned = findRoleData<GamePlayerArticlesList>();
    return cell && !cell->isEmpty() && owned ? owned->findData<Ornament>(cell->getArticlesSeqId()) : nullptr;
}

// The division drops the remainder: 25999 is written as 2 followed by the word for ten thousand,
// while 9999 keeps all its digits.
std::string priceText(long long value)
{
    if (value >= kRatioUnit)
        return fmt::format("{}{}", value / kRatioUnit, text(kTenThousand));
    return std::to_string(value);
}

int growthOf(const VXGameFightAttrSpan& growth, int index)
{
    return growth.getFightAttr(index);
}

// Applies a growth in ten-thousandths: 200 with a growth of 1500 gives 200 * 11500 / 10000 = 230.
// The product is formed in long long because in an int it would overflow from a value of 214749
// even with no growth.
int grown(int value, int growth)
{
    return saturated(static_cast<long long>(value) * (static_cast<long long>(growth) + kRatioUnit) / kRatioUnit);
}

} // namespace

// The upper bound is exclusive. The tab also uses this as the test for whether ornamentSlot_ holds
// a usable choice before it looks up the worn piece.
bool DialogSceneWeapon::isOrnamentSlot(int slot)
{
    return slot >= VXGamePlayerEquip::kFirstOrnamentSlot && slot < VXGamePlayerEquip::kSlotCount;
}

// What the ornament in a bag cell is worth as food: its accumulated experience times the share,
// plus the fixed amount of its template. With 1000 accumulated, a share of 0.5 and 50 fixed, that
// is 550. Choosing and unchoosing a cell both use this value, so that one takes off what the other
// added.
int DialogSceneWeapon::cellExp(int cellIndex) const
{
    const auto* material = ornamentInCell(cellIndex);
    if (!material)
        return 0;
    const auto* definition = findTemplate<VXGameArtcilesJewelry>(material->articlesId);
    const float share = VXGameMakeArticlesMgr::getInstance()->getChangePercent();
    // Reckoned in the share's own precision, in which 100 at 1 % gives 1, not 0.99999998.
    const float exp = static_cast<float>(material->getAllExp()) * share +
                      static_cast<float>(definition ? definition->getFixExp() : 0);
    // The experience and the share are the server's: the sum may not fit.
    return static_cast<int>(std::clamp<double>(exp, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Builds the tab from nothing, dropping the choice, and is run again by playSmeltEnd to show the
// result. The blocks are stacked from the top down, so each position rests on the block above it.
// The bar and the grid are filled after the lower panel exists, since setExpProgress and
// initRonglianBag find their parents by tag and do nothing without them.
void DialogSceneWeapon::initRonglian()
{
    // The cells that show the choice go with the children, so the choice, its sum and the bar's
    // count have to be reset together with them. Otherwise the fresh grid would show nothing
    // chosen while the price still counted it.
    tabContent_->removeAllChildren();
    chosen_.clear();
    chosenExp_ = 0;
    barExp_ = 0;
    ornamentIconRef_ = nullptr;
    auto& content = *tabContent_;

    if (!isOrnamentSlot(ornamentSlot_) || !wornOrnament(ornamentSlot_)) {
        for (int slot = VXGamePlayerEquip::kFirstOrnamentSlot; slot < VXGamePlayerEquip::kSlotCount; ++slot) {
            // The slot test makes the search apply just while no ornament slot is chosen; the
            // first worn ornament is then taken. A chosen slot that is empty stays chosen, and the
            // tab is drawn without a piece.
            if (!isOrnamentSlot(ornamentSlot_) && wornOrnament(slot)) {
                ornamentSlot_ = slot;
                break;
            }
        }
    }
    const auto* ornament = isOrnamentSlot(ornamentSlot_) ? wornOrnament(ornamentSlot_) : nullptr;

    auto* rings = WeaponEquipBg::create();
    ui::add(content, rings, {.at = {content.width() / 2, content.height() - 4}, .anchor = ui::kTop});
    const float width = headingWidth();
    auto* heading = addHeading("weapon/sxts.png", rings->y() - rings->height());
    ui::panel(content, "commFrame/main_bg_6.png",
              {.size = {width, kAttrBoxHeight},
               .tag = kPreviewBoxTag,
               .at = {content.width() / 2, heading->y() - heading->height()},
               .anchor = ui::kTop,
               .z = 1});
    // The attribute box lies between the two headings, so its height is subtracted as well as that
    // of the first heading.
    auto* second = addHeading("weapon/sxcl.png", heading->y() - heading->height() - kAttrBoxHeight);
    auto* prices = ui::panel(content, "commFrame/main_bg_6.png",
                             {.size = {content.width(), kPriceBoxHeight},
                              .tag = kPriceBoxTag,
                              .at = {content.width() / 2, second->y() - second->height()},
                              .anchor = ui::kTop,
                              .z = 1});
    // The frame and its number are tagged separately because setConsumeCoinAndExp walks from the
    // price box to the frame and then to the label.
    const auto priceFrame = [&](int tag, Size size, float x, std::string_view icon, int labelTag) {
        auto* frame = ui::panel(prices, "weapon/bg10.png",
                                {.size = size, .tag = tag, .at = {x, kPriceBoxHeight / 2}, .anchor = ui::kMiddle});
        ui::sprite(frame, icon, {.at = {0, size.height / 2}});
        ui::label(frame, "0", {.size = 20, .tag = labelTag, .at = ui::kCentered, .anchor = ui::kMiddle});
    };
    priceFrame(kCoinFrameTag, {100, 28}, content.width() / 4, "comm/coin.png", kCoinLabelTag);
    priceFrame(kExpFrameTag, {99, 27}, content.width() * 3 / 4, "weapon/EXP.png", kExpLabelTag);
    auto* third = addHeading("weapon/kxsp.png", prices->y() - kPriceBoxHeight);

    // The lower panel takes what the blocks above leave, with a margin of 6, but is kept at least
    // 60 high so that a short window does not give it a negative size.
    const float lowerHeight = std::max(third->y() - third->height() - 6, 60.0f);
    auto* lower =
        ui::colorLayer(content, kBandColor,
                       {.size = Size{content.width() - 12, lowerHeight}, .tag = kLowerPanelTag, .at = {6, 6}, .z = 1});
    ui::cornerFlowers(*lower);
    auto* barBack = ui::sprite(
        lower, "weapon/exp_bg.png",
        {.tag = kBarBackTag, .at = {lower->width() / 2, lower->height() - 12}, .anchor = ui::kMiddle, .z = 2});
    // Should the bar not be created from its picture, a bare one takes its place, so that there is
    // still a child to position and tag.
    auto* bar = engine::ProgressBar::create("weapon/exp_now.png", 0);
    if (!bar)
        bar = engine::make<engine::ProgressBar>();
    ui::add(barBack, bar, {.tag = kBarTag, .at = ui::kCentered});

    // Without a worn ornament the icon reference stays null, and the success effects, which fly
    // towards the icon, return early.
    if (ornament) {
        auto* holder = ui::sprite(rings, "commFrame/bg_waepon.png", {.at = {rings->width() / 2, 102}, .z = 1});
        ornamentIconRef_ =
            ui::sprite(holder, fmt::format("equip/{}.png", ornament->getImage()), {.at = ui::kCentered, .scale = 1.3f});
        runWeaponBgEffect(*holder);
        initRonglian_sx();
    }
    // A change of 0 means loading the bar from the piece's stored experience, not adding nothing
    // to it.
    setExpProgress(0);
    initRonglianBag();

    auto* menu = ui::menu(lower, {.size = Size{58, 113}, .at = {lower->width() - 66, 6}, .z = 3});
    // Both buttons are silent here because their handlers play the click themselves; a sound on
    // the button would be heard twice.
    ui::button(menu, {.skin = {"pet/select_all_n.png", "pet/select_all_s.png"},
                      .picture = "pet/all.png",
                      .at = {29, 97},
                      .scale = 0.75f,
                      .sound = ui::Sound::None,
                      .onTap = [this] { onClickSelectAll(); }});
    ui::button(menu, {.skin = ui::kBtn7,
                      .picture = "weapon/rl_btn.png",
                      .tag = kSmeltButtonTag,
                      .at = {29, 38},
                      .scale = 0.7f,
                      .sound = ui::Sound::None,
                      .onTap = [this] { onClickSwallow(); }});
}

// Replaces the grid with one built from the bag's present ornaments, followed by blank cells up to
// whole rows. The new cells start unchosen and chosen_ is not touched here, so the caller must
// have cleared it, as initRonglian does.
void DialogSceneWeapon::initRonglianBag()
{
    auto* lower = tabContent_->childByTag(kLowerPanelTag);
    if (!lower)
        return;
    lower->removeChildByTag(kGridTag);
    std::vector<bagItems> found;
    if (const auto* bag = findRoleData<VXGamePlayerBag>())
        bag->findCellByType(found, article::kOrnamentClass);

    std::vector<CCPetBagMenuItem*> cells;
    // Bag entries whose piece cannot be found are left out, since they would have no picture and
    // be worth no experience.
    for (const auto& cell : found) {
        const auto* material = ornamentInCell(cell.index);
        if (!material)
            continue;
        auto* item = CCPetBagMenuItem::create(
            level() + 1, fmt::format("equip/{}.png", material->getImage()), cell.articleId, cell.count,
            [this](engine::MenuItem& tapped) { onClickSpMaterial(static_cast<CCPetBagMenuItem&>(tapped)); });
        // This index ties the grid cell to its bag cell. cellExp, the entries of chosen_ and the
        // request to the server all go by it, not by the position in the grid, which differs as
        // soon as the bag holds other things.
        item->setCellIndex(cell.index);
        // Pieces with three or four attributes get one badge, those with five or more the other,
        // and those with fewer get none.
        const int attributes = material->getFightSpanValueCount();
        if (attributes >= 3) {
            ui::sprite(item, attributes >= 5 ? "roleinfo/j.png" : "roleinfo/y.png",
                       {.at = {item->width() - 2, 2}, .anchor = ui::kBottomRight, .z = 5, .scale = 0.8f});
        }
        cells.push_back(item);
    }
    // Rounds up to whole rows with a minimum of two: 9 ornaments give (9 + 3) / 4 = 3 rows, so 12
    // cells of which 3 are blank, while 2 ornaments still give 2 rows.
    const int rows = std::max(2, (static_cast<int>(cells.size()) + kPerRow - 1) / kPerRow);
    // Blank cells carry article id 0, by which onClickSelectAll passes them over, and have no tap
    // handler.
    while (std::ssize(cells) < rows * kPerRow)
        cells.push_back(CCPetBagMenuItem::create(level() + 1, {}, 0, 0));

    auto* menu = ui::menu<CCMenuSimple>(nullptr, {.size = Size{kGridView.width, kRowHeight * static_cast<float>(rows)},
                                                  .priority = touchPriority() - 2});
    for (int index = 0; index < std::ssize(cells); ++index) {
        // Cells run left to right and then down from the menu's top: index 5 is column 1 of row 1,
        // at x = 9 + 79 = 88 and one row height below the top.
        const float x = 9 + static_cast<float>(index % kPerRow) * kCellStep;
        const float y = menu->height() - static_cast<float>(index / kPerRow) * kRowHeight;
        ui::add(menu, cells[index], {.at = {x, y - 4}, .anchor = ui::kTopLeft});
    }
    auto* view =
        ui::scroll(lower, menu, {.size = kGridView, .tag = kGridTag, .at = {10, 10}, .priority = touchPriority() - 2});
    view->scrollToTop();
}

// Reads the cells from the view instead of keeping a list of them, so there are no pointers to go
// stale when the grid is rebuilt. The blanks are included, and the list is empty while the grid is
// not there. runRongLianSuccessEffect takes a position in this list for the place in the grid, so
// the cells must keep the order in which they were added.
std::vector<CCPetBagMenuItem*> DialogSceneWeapon::gridCells() const
{
    std::vector<CCPetBagMenuItem*> cells;
    auto* lower = tabContent_->childByTag(kLowerPanelTag);
    auto* view = lower ? lower->childByTag<engine::ScrollView>(kGridTag) : nullptr;
    auto* menu = view ? view->container() : nullptr;
    if (!menu)
        return cells;
    for (const auto& child : menu->children()) {
        if (auto* cell = dynamic_cast<CCPetBagMenuItem*>(child.get()))
            cells.push_back(cell);
    }
    return cells;
}

// A tap flips the cell between chosen and not chosen, and the difference in experience is then
// carried to the sum, the bar, the price and the preview, in that order.
void DialogSceneWeapon::onClickSpMaterial(CCPetBagMenuItem& cell)
{
    ui::play(ui::Sound::Click);
    if (!isOrnamentSlot(ornamentSlot_))
        return ui::tip(kNoOrnament);
    const int before = cell.selectedCount();
    cell.changeSelNumber();
    // The cell itself decides whether the tap changes its count. If it did not, going on would
    // count the same experience twice or take off what was never added.
    if (cell.selectedCount() == before)
        return;
    const int exp = cellExp(cell.cellIndex());
    int change = 0;
    if (cell.selectedCount() == 0) {
        std::erase_if(chosen_, [&](const ConsumeArticle& entry) { return entry.cellIndex == cell.cellIndex(); });
        // Negated with saturation, because the lowest int has no positive counterpart.
        change = saturatedDifference(0, exp);
    } else {
        auto* crafting = VXGameMakeArticlesMgr::getInstance();
        // Asked with the sum before this cell is added. The piece that reaches the top may
        // therefore overshoot it, but nothing can be added afterwards. The cell has already
        // changed by now, so a refusal has to change it back with a second call.
        if (crafting->canReachMaxLv(wornSeqId(ornamentSlot_), chosenExp_)) {
            cell.changeSelNumber();
            return ui::tip(kAtTheTop);
        }
        chosen_.push_back({cell.cellIndex(), cell.ownedCount()});
        change = exp;
        // Choosing another material replaces the popup of the previous one; unchoosing leaves the
        // popup as it is.
        removeChildByTag(kMaterialPopupTag);
        const auto* material = ornamentInCell(cell.cellIndex());
        // A material that was found implies that the bag and the cell exist, so they are read here
        // without further tests.
        const int seqId = material ? roleData<VXGamePlayerBag>().getCell(cell.cellIndex())->getArticlesSeqId() : 0;
        if (auto* popup = material
                              ? CCArticlesInfoLayer::createNonConstInfo(level() + 1, material, 6, false, false, seqId)
                              : nullptr) {
            // The popup is a child of the window, so the middle of the tab's left edge is
            // converted to window coordinates first. The popup is then shifted left by its own
            // width and down by half its height.
            const Vec2 left = toLocal(tabContent_->toWorld({0, tabContent_->height() / 2}));
            ui::add(this, popup,
                    {.tag = kMaterialPopupTag, .at = {left.x - popup->width(), left.y - popup->height() / 2}, .z = 10});
        }
    }
    // The sum must be updated before setExpProgress runs, because that method subtracts the change
    // from it to learn which level the bar is showing.
    chosenExp_ = saturatedSum(chosenExp_, change);
    setExpProgress(change);
    setConsumeCoinAndExp();
    initRonglian_sx();
}

// Alternates between choosing ornaments until the top level is reached and clearing the whole
// choice. Single taps on cells do not affect which of the two comes next.
void DialogSceneWeapon::onClickSelectAll()
{
    ui::play(ui::Sound::Click);
    if (!isOrnamentSlot(ornamentSlot_))
        return ui::tip(kNoOrnament);
    // Takes the old value and flips the member in one step. This happens before the checks below,
    // so a tap that ends with the tip about the top level also flips it.
    const bool selecting = std::exchange(selectAllToggle_, !selectAllToggle_);
    const int seqId = wornSeqId(ornamentSlot_);
    auto* crafting = VXGameMakeArticlesMgr::getInstance();
    if (!selecting) {
        for (auto* cell : gridCells())
            cell->clearData();
        chosen_.clear();
        // Zeroed before the bar is told, like the other changes: with 550 chosen, the change is
        // -550 and setExpProgress gets 0 + 550 as the sum the bar was showing.
        const int old = std::exchange(chosenExp_, 0);
        setExpProgress(saturatedDifference(0, old));
        setConsumeCoinAndExp();
        initRonglian_sx();
        return;
    }
    if (crafting->canReachMaxLv(seqId, chosenExp_))
        return ui::tip(kAtTheTop);
    int added = 0;
    bool anyAdded = false;
    for (auto* cell : gridCells()) {
        // Cells already chosen by single taps are skipped; choosing them again would enter them
        // twice in chosen_ and count their experience twice.
        if (cell->articleId() == 0 || cell->selectedCount() == cell->ownedCount() || !ornamentInCell(cell->cellIndex()))
            continue;
        cell->selectAll();
        chosen_.push_back({cell->cellIndex(), cell->ownedCount()});
        const int exp = cellExp(cell->cellIndex());
        // The running sum has to grow inside the loop because the check for the top level depends
        // on it. The separate total lets the bar move once for the whole batch instead of
        // restarting for every cell.
        chosenExp_ = saturatedSum(chosenExp_, exp);
        added = saturatedSum(added, exp);
        anyAdded = true;
        // Stops with the first cell that reaches the top, so that no further ornaments are spent
        // for nothing.
        if (crafting->canReachMaxLv(seqId, chosenExp_))
            break;
    }
    // Going on with a change of 0 would make setExpProgress reload the bar from the stored
    // experience and lose what is already chosen.
    if (!anyAdded)
        return;
    setExpProgress(added);
    setConsumeCoinAndExp();
    initRonglian_sx();
}

// Both prices are per point of experience: at 30 coins a point, 500 points cost 15000, shown in
// its short form. The products are formed in long long, and onClickSwallow checks the same ones,
// so the two must be changed together.
void DialogSceneWeapon::setConsumeCoinAndExp()
{
    auto* crafting = VXGameMakeArticlesMgr::getInstance();
    auto* prices = tabContent_->childByTag(kPriceBoxTag);
    if (!prices)
        return;
    const auto write = [&](int frameTag, int labelTag, long long value) {
        auto* frame = prices->childByTag(frameTag);
        if (auto* label = frame ? frame->childByTag<engine::Label>(labelTag) : nullptr)
            label->setText(priceText(value));
    };
    write(kCoinFrameTag, kCoinLabelTag, static_cast<long long>(crafting->getNeedCoin()) * chosenExp_);
    write(kExpFrameTag, kExpLabelTag, static_cast<long long>(crafting->getNeedExp()) * chosenExp_);
}

// Moves the bar by a change that chosenExp_ already contains. Between calls barExp_ holds the
// experience left over within the level shown. Each level passed becomes a step of one animation,
// while barExp_ itself is brought to its final value at once.
void DialogSceneWeapon::setExpProgress(int change)
{
    const auto* ornament = isOrnamentSlot(ornamentSlot_) ? wornOrnament(ornamentSlot_) : nullptr;
    auto* lower = tabContent_->childByTag(kLowerPanelTag);
    auto* barBack = lower ? lower->childByTag(kBarBackTag) : nullptr;
    auto* bar = barBack ? barBack->childByTag<engine::ProgressBar>(kBarTag) : nullptr;
    if (!ornament || !bar)
        return;
    auto* crafting = VXGameMakeArticlesMgr::getInstance();
    const int article = ornament->articlesId;
    const int smelitClass = ornament->getSmelitClass();
    // The level the bar shows before this change: that of the worn piece plus what the earlier
    // choice had gained, which is chosenExp_ without the change.
    int level = saturatedSum(ornament->getLv(),
                             crafting->getCanUpLv(wornSeqId(ornamentSlot_), saturatedDifference(chosenExp_, change)));
    engine::log("curLv = {}", level);
    const auto need = [&](int at) { return crafting->getNextLvNeedExp(article, at, smelitClass); };
    // A need of 0 or less means there is no further level, which is shown as a full bar; this also
    // avoids dividing by zero.
    const auto share = [](long long exp, int needed) {
        return needed <= 0 ? 100.0f : static_cast<float>(exp) * 100 / static_cast<float>(needed);
    };
    // An animation still running from an earlier tap is dropped. The bar goes on from where it
    // stands, and nothing is lost because the numbers were settled when that animation was
    // started.
    bar->stopAllActions();
    if (change == 0) {
        barExp_ = ornament->getExp();
        // An empty bar is set directly. When there is no next level the other branch runs, even at
        // 0, and fills the bar.
        if (barExp_ == 0 && need(level) > 0)
            bar->setPercentage(0);
        else
            bar->runAction(engine::act::progressTo(0.25f, share(barExp_, need(level))));
        return;
    }
    barExp_ += change;
    std::vector<engine::Action*> steps;
    // No ornament has this many levels; the bound keeps a server's outsized experience from animating for ever.
    constexpr int kMostLevelSteps = 1000;
    // Shared by both loops, so it bounds the whole animation.
    int stepsLeft = kMostLevelSteps;
    if (barExp_ < 0) {
        // Undoes levels: at level 5 with 30 left, a change of -200 gives -170. With needs of 150
        // and 100 for levels 4 and 3, that becomes -20 and then 80, at level 3. The loop stops at
        // level 0, and the line after it raises a remaining debt to zero.
        while (barExp_ < 0 && level > 0 && stepsLeft-- > 0) {
            steps.push_back(engine::act::progressTo(0.2f, 0));
            --level;
            // The jump to full is queued between two steps, not done now, so that the bar drains,
            // reappears full at the level below and drains on from there.
            steps.push_back(engine::act::call([bar] { bar->setPercentage(100); }));
            barExp_ += need(level);
        }
        barExp_ = std::max(barExp_, 0LL);
    }
    // The way up, mirroring the loop above: level 3 with 80 and a change of 200 has 280, pays 100
    // to reach level 4 and 150 to reach level 5, and keeps 30.
    while (level < std::numeric_limits<int>::max() && need(level) > 0 && barExp_ >= need(level) && stepsLeft-- > 0) {
        steps.push_back(engine::act::progressTo(0.25f, 100));
        barExp_ -= need(level);
        ++level;
        // At the last level the bar is not emptied, since the closing step would just have to fill
        // it again.
        if (need(level) > 0)
            steps.push_back(engine::act::call([bar] { bar->setPercentage(0); }));
    }
    steps.push_back(engine::act::progressTo(0.25f, share(barExp_, need(level))));
    bar->runAction(engine::act::sequence(steps));
}

// Rebuilds the comparison of the worn piece, with its present values on the left and those after
// feeding in green on the right. It depends on chosenExp_ being up to date, and is run after each
// change of the choice.
void DialogSceneWeapon::initRonglian_sx()
{
    auto* box = tabContent_->childByTag(kPreviewBoxTag);
    const auto* ornament = isOrnamentSlot(ornamentSlot_) ? wornOrnament(ornamentSlot_) : nullptr;
    if (!box || !ornament)
        return;
    box->removeChildByTag(kPreviewTag);
    auto* crafting = VXGameMakeArticlesMgr::getInstance();
    const int article = ornament->articlesId;
    const int level = ornament->getLv();
    const int smelitClass = ornament->getSmelitClass();
    const VXGameFightAttrSpan own = ornament->getFightSpan() ? *ornament->getFightSpan() : VXGameFightAttrSpan{};
    const auto rows = forge::attributeRows(own);
    // Three rows more than there are attributes leave room for the class and level lines at the
    // top; the attributes begin 65 below the edge. With 5 attributes the sheet is 208 high and
    // scrolls within the box.
    const float height = static_cast<float>(rows.size() + 3) * kPreviewRow;
    auto* sheet = ui::layer(nullptr, {.size = Size{box->width(), height}});
    const float top = sheet->height();

    ui::label(sheet, fmt::format("{} {}", text(kClass), smelitClass),
              {.size = 20, .at = {43, top - 14}, .anchor = ui::kLeft});
    ui::label(sheet, fmt::format("{} {}", text(kLevel), level),
              {.size = 20, .at = {43, top - 38}, .anchor = ui::kLeft});

    // There is nothing to compare with from level 9 on in the highest class, so the right column
    // then holds just the notice.
    const bool atTop = level > 8 && smelitClass >= crafting->getMaxClass(article);
    int targetLevel = level;
    int targetClass = smelitClass;
    VXGameFightAttrSpan next = own;
    bool classRose = false;
    if (atTop) {
        ui::label(sheet, text(kAtTheTop), {.size = 20, .box = {90, 70}, .at = {215, top - 10}, .anchor = ui::kTopLeft});
    } else {
        const int gained = crafting->getCanUpLv(article, level, ornament->getExp(), chosenExp_, smelitClass);
        // When the choice does not gain a level, the next level is shown instead, so the player
        // sees what to aim for even with nothing chosen.
        const long long reached = static_cast<long long>(level) + (gained == 0 ? 1 : gained);
        targetLevel = static_cast<int>(reached);
        if (reached > article::kTopOrnamentLevel) {
            // Each ten levels past the top one is a class higher; the highest of them that the table holds gives
            // the attributes, which start at nothing.
            const long long climbed = (reached - article::kTopOrnamentLevel - 1) / kLevelsPerClass + 1;
            // One to ten levels past the top count as one class, eleven as two. The level shown
            // therefore lands between nine below the top and the top itself: one past the top
            // becomes the top minus 9, ten past it stays the top.
            targetLevel = static_cast<int>(reached - climbed * kLevelsPerClass);
            targetClass = saturated(smelitClass + climbed);
            classRose = true;
            next = VXGameFightAttrSpan{};
            // The rows of the marriage ring also depend on its own level; other ornaments are
            // looked up with 0.
            const int marryLevel = article == article::kMarriageRing ? marriageLevelOf(*ornament) : 0;
            if (const auto* row = VXGameOrnamentSmelitMgr::getInstance()->findHighestItem(
                    article, smelitClass, smelitClass + climbed, marryLevel))
                next = row->span;
        }
        const auto pair = [&](TextId label, int value, float y) {
            auto* caption =
                ui::label(sheet, fmt::format("{} ", text(label)), {.size = 20, .at = {215, y}, .anchor = ui::kLeft});
            ui::label(sheet, std::to_string(value),
                      {.size = 20, .color = kGreen, .at = {caption->x() + caption->width(), y}, .anchor = ui::kLeft});
        };
        pair(kClass, targetClass, top - 14);
        pair(kLevel, targetLevel, top - 38);
    }

    // The growth depends on level and class, so it is fetched for both states and applied to the
    // base attributes of each.
    const auto growth = crafting->getStrongGrowthPercent(article, level, smelitClass);
    const auto targetGrowth = crafting->getStrongGrowthPercent(article, targetLevel, targetClass);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const float y = top - 65 - kPreviewRow * static_cast<float>(k);
        const int index = rows[k].index;
        ui::label(sheet,
                  fmt::format("{}  {}", forge::attributeName(index), grown(rows[k].value, growthOf(growth, index))),
                  {.size = 20, .at = {43, y}, .anchor = ui::kLeft});
        if (atTop)
            continue;
        // Within the same class the base value stays and just the growth differs. After a rise in
        // class the base comes from the table row found above.
        const int value = classRose ? next.getFightAttr(index) : rows[k].value;
        auto* caption = ui::label(sheet, fmt::format("{}  ", forge::attributeName(index)),
                                  {.size = 20, .at = {215, y}, .anchor = ui::kLeft});
        ui::label(sheet, std::to_string(grown(value, growthOf(targetGrowth, index))),
                  {.size = 20, .color = kGreen, .at = {caption->x() + caption->width(), y}, .anchor = ui::kLeft});
    }
    ui::scroll(box, sheet, {.size = {box->width(), kPreviewHeight}, .tag = kPreviewTag, .at = {0, -10}});
}

// The cast tells rings from other ornaments by their actual type; anything that is not a marriage
// ring gives 0.
int DialogSceneWeapon::marriageLevelOf(const VXGamePlayerArticlesJewelryData& ornament)
{
    const auto* ring = dynamic_cast<const VXGamePlayerArticlesMarryJewelryData*>(&ornament);
    return ring ? ring->getUpLv() : 0;
}

// Checks the choice, the worn piece, its level and both prices before asking the server. The
// choice on screen is left as it is, because the success effect still needs the chosen cells;
// initRonglian clears it at the end.
void DialogSceneWeapon::onClickSwallow()
{
    ui::play(ui::Sound::Click);
    if (chosen_.empty())
        return ui::tip(kNothingChosen);
    const auto* ornament = isOrnamentSlot(ornamentSlot_) ? wornOrnament(ornamentSlot_) : nullptr;
    if (!ornament)
        return ui::tip(kNoOrnament);
    if (ornament->isReachMaxLv())
        return ui::tip(kAtTheTop);
    auto* crafting = VXGameMakeArticlesMgr::getInstance();
    const auto& role = ownRole();
    // Multiplied in long long, because the price of a large choice may not fit an int and would
    // then compare wrongly with the role's coins.
    if (role.getAttr(attr::kCoin) < static_cast<long long>(crafting->getNeedCoin()) * chosenExp_)
        return ui::tip(kCoinShort);
    if (role.getAttr(attr::kExp) < static_cast<long long>(crafting->getNeedExp()) * chosenExp_)
        return ui::tip(kExpShort);

    // Marriage ring pieces among the food need the player's consent first, since they are used up
    // like the others.
    const bool feedsRing = std::ranges::any_of(chosen_, [](const ConsumeArticle& entry) {
        const auto* material = ornamentInCell(entry.cellIndex);
        return material && material->articlesId == article::kMarriageRing;
    });
    const int slot = ornamentSlot_;
    // The question is answered later, so the handler gets copies of the slot and the choice and
    // sends what was chosen when it was asked, whatever the tab holds by then.
    const auto chosen = chosen_;
    if (feedsRing) {
        const Size window = engine::director().designSize();
        ui::ask({.text = " {c #ff0000} " + text(kRingQuestion) + " {/c}",
                 .size = window * (1.0f / 3),
                 .level = level() + 1,
                 .owner = this,
                 .onOk = [slot, chosen] { VXGameMakeArticlesMgr::getInstance()->reqOranmentStrong(slot, chosen); }});
        return;
    }
    ui::showWait();
    crafting->reqOranmentStrong(slot, chosen);
}

// Makes the chosen pictures spin, shrink and fade one after another, each sending a spark to the
// worn ornament, and sets a timer for playSmeltEnd. It reads the chosen counts from the grid, so
// it has to run before the tab is rebuilt.
void DialogSceneWeapon::runRongLianSuccessEffect()
{
    auto* lower = tabContent_->childByTag(kLowerPanelTag);
    auto* view = lower ? lower->childByTag<engine::ScrollView>(kGridTag) : nullptr;
    auto* icon = ornamentIconRef_.get();
    if (!icon || !view)
        return;
    const Vec2 target = toLocal(icon->worldBox().center());
    // Counts just the pictures that are animated, so unchosen cells between them leave no pause;
    // index still counts all cells, as scrolling needs it.
    int k = 0;
    const auto cells = gridCells();
    for (int index = 0; index < std::ssize(cells); ++index) {
        auto* picture = cells[index]->selectedCount() > 0 ? cells[index]->getArticleImage() : nullptr;
        if (!picture)
            continue;
        const float delay = 0.2f * static_cast<float>(k);
        // Taken before the animation starts, because the callbacks scroll the grid and the cell
        // may be elsewhere by the time its spark leaves.
        const Vec2 start = toLocal(picture->worldBox().center());
        // Bends the spark's path outwards on the side it starts from, left or right of the icon.
        const float side = start.x < target.x ? -1.0f : 1.0f;
        picture->runAction(act::sequence(
            {act::delay(delay), act::spawn({act::rotateTo(0.5f, 360), act::scaleTo(0.5f, 0.5f)}), act::fadeOut(0.1f),
             act::call([this, view, index, start, target, side] {
                 scrollGridTo(*view, index);
                 auto* spark = ui::add(this, CCRongLianEffect::create(), {.at = start, .z = 10});
                 spark->runAction(act::sequence(
                     {act::bezierTo(1, start + Vec2{40 * side, 100}, target + Vec2{94 * side, -82}, target),
                      act::fadeOut(0.1f), act::removeSelf()}));
             })}));
        ++k;
    }
    // Removing a timer that is still waiting keeps the end from playing twice.
    removeChildByTag(kSmeltTimerTag);
    auto* timer = ui::node(this, {.tag = kSmeltTimerTag});
    // With 3 pictures the last starts at 0.4 s, fades by 1.0 s, and its spark is gone at 2.1 s;
    // the timer fires at 3.1 s, a second later. Changing the durations above means changing the
    // 2.5 here.
    timer->runAction(
        act::sequence({act::delay(0.2f * static_cast<float>(k) + 2.5f), act::call([this] { playSmeltEnd(); })}));
}

void DialogSceneWeapon::scrollGridTo(engine::ScrollView& view, int index)
{
    auto* content = view.container();
    if (!content)
        return;
    // The first eight cells are the two rows visible from the top, so scrolling down starts with
    // the ninth.
    if (index > 7)
        view.setContentOffset({0, view.height() - content->height() + (static_cast<float>((index - 8) / 4) * 49 + 49)});
    else
        view.scrollToTop();
}

// Plays the six frames over the ornament, 0.6 s in all, then shows the word of success and
// rebuilds the tab with what the bag and the piece hold by then.
void DialogSceneWeapon::playSmeltEnd()
{
    removeChildByTag(kSmeltTimerTag);
    auto* icon = ornamentIconRef_.get();
    if (!icon)
        return;
    constexpr char kSheet[] = "weapon/rl_effect.plist";
    auto& cache = engine::frameCache();
    cache.loadSheet(kSheet);
    const auto frames = cache.numbered([](int n) { return fmt::format("rl_effect_{}.png", n); }, 1, 6);
    // Also drops an effect that is still playing, together with its closing step, so the tab is
    // not rebuilt twice.
    removeChildByTag(kSmeltEffectTag);
    auto* effect = ui::add(this, engine::make<engine::Sprite>(),
                           {.tag = kSmeltEffectTag, .at = toLocal(icon->worldBox().center()), .z = 3});
    effect->runAction(act::sequence({act::animate(frames, 0.1f), act::call([this] {
                                         removeChildByTag(kSmeltEffectTag);
                                         // The player may have changed tabs while the effect
                                         // played. initRonglian empties the shared tabContent_, so
                                         // without this test it would replace the other tab's
                                         // content.
                                         if (currentTab_ != kSmeltTab)
                                             return;
                                         runSuccWord(kSmeltOperation);
                                         initRonglian();
                                     })}));
}

// Cancels the end just while it is still waiting. Sparks in flight and a closing effect already
// playing go on; the latter checks the open tab itself before it rebuilds anything.
void DialogSceneWeapon::stopSmeltAnimation()
{
    removeChildByTag(kSmeltTimerTag);
}
