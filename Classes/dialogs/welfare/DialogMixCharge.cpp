/*
 * Shows the charge event's tiers as a row of chests, with the rewards of the chosen tier and a
 * claim button below. initSelf makes the two hosts, and initTable fills the upper one, picks a
 * tier and passes it to showTier, which has initBottom fill the lower one. A tap on a chest goes
 * through showTier as well. A claim only sends the tier's amount; the manager's event then runs
 * initTable again, which rebuilds both parts. The pictures come from a sheet that is loaded while
 * the dialog is entered and unloaded on exit.
 */
#include "dialogs/welfare/DialogMixCharge.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/items/Rewards.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "ControlExt/ui/Sheets.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/SpriteFrame.h"
#include "logic/items/ArticleKinds.h"

#include <algorithm>
#include <fmt/format.h>

using engine::MenuItem;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr char kSheet[] = "activeNew/mixCharge/mixCharge.plist";

constexpr TextId kDaysLeft{288};
constexpr TextId kDaysUnit{289};
constexpr TextId kEventOver{1202};

// A chest's tag is this plus its index, and onClickGift subtracts it again: 32605 is the tier at
// index 5.
constexpr int kTierTag = 32600;
constexpr int kBackArrowTag = 32770;
constexpr int kOnArrowTag = 32780;
constexpr float kTierGap = 45;
constexpr float kCellSide = 66;
constexpr ui::Skin kArrow{"activeNew/mixCharge/arrow_n.png", "activeNew/mixCharge/arrow_s.png",
                          "activeNew/mixCharge/arrow_d.png"};

VXGameMixChargeMgr& event()
{
    return *VXGameMixChargeMgr::getInstance();
}

bool hasFrame(const std::string& name)
{
    return engine::frameCache().frame(name) != nullptr;
}

// The chest grows with the amount.
int packageOf(int amount)
{
    // Each bound belongs to the larger chest: 99 gives 1, 100 gives 2, 1000 gives 3 and 10000
    // gives 4. The result is the number in the name of the package picture.
    if (amount < 100)
        return 1;
    if (amount < 1000)
        return 2;
    if (amount < 10000)
        return 3;
    return 4;
}

// The first tier not yet taken, else the last.
int firstOpenTier()
{
    // A missing entry is passed over and does not count as open. Without tiers the result is -1,
    // which initTable avoids by returning before it asks.
    const int count = event().getChargeDataCount();
    for (int i = 0; i < count; ++i)
        if (const auto* tier = event().getChargeDataByIndex(i); tier && !tier->getHasAward())
            return i;
    return count - 1;
}

} // namespace

DialogMixCharge::DialogMixCharge(int level) : Modal(ui::Priority{ui::levelPriority(level) - 1}, ui::dim(125))
{
    setLevel(level);
    registrations() += event().regObserver(MakeDelegate(this, &DialogMixCharge::onRspTakeAwarToUI));
    // Loaded here as well as in onEnter, because initSelf looks up frames before the dialog is
    // entered.
    engine::frameCache().loadSheet(kSheet);
}

// The counterpart of the load in the constructor, as onExit is of the one in onEnter.
DialogMixCharge::~DialogMixCharge()
{
    engine::frameCache().unloadSheet(kSheet);
}

DialogMixCharge* DialogMixCharge::create(int level)
{
    auto* dialog = engine::make<DialogMixCharge>(level);
    return dialog->initSelf() ? dialog : nullptr;
}

DialogMixCharge* DialogMixCharge::open(int level)
{
    return ui::openDialog(create(level));
}

void DialogMixCharge::onEnter()
{
    // Comes before the base call so that the frames are back when a dialog that has left the scene
    // is entered again.
    engine::frameCache().loadSheet(kSheet);
    Modal::onEnter();
}

// The recurring rewards use frames of the same names.
void DialogMixCharge::onExit()
{
    Modal::onExit();
    engine::frameCache().unloadSheet(kSheet);
}

bool DialogMixCharge::initSelf()
{
    auto* background = ui::sprite(this, "activeNew/mixCharge/bg.png", {.at = {122, 27}, .anchor = ui::kBottomLeft});
    const float width = background->width();

    // Centred by taking off half its width of 850 and then moved 55 to the left. On a background
    // 1100 wide it starts at 70, and the reward node, moved 81 to the left, at 249.
    auto* strip = ui::panel(background, "commFrame/bg_act.png",
                            {.size = Size{850, 156}, .at = {width / 2 - 425 - 55, 340}, .anchor = ui::kBottomLeft});
    tierHost_ = ui::node(strip, {.size = strip->size()});
    rewardNode_ = ui::node(background, {.size = Size{440, 135}, .at = {width / 2 - 220 - 81, 128}});

    // Written once at opening; initTable does not touch this label.
    const int days = event().getRemainDay();
    const std::string daysText =
        days > 0 ? fmt::format("{}{}{}", text(kDaysLeft), days, text(kDaysUnit)) : text(kEventOver);
    ui::label(background, daysText, {.size = 22, .color = {255, 232, 74}, .at = {710, 320}});

    ui::button(background, {.skin = {"roleinfo/close.png", "roleinfo/close1.png"},
                            .at = {1060, 575},
                            .sound = ui::Sound::Click,
                            .onTap = [this] { onClickClose(); }});
    initTable();
    return true;
}

void DialogMixCharge::initTable()
{
    // The old view and menu go with the host's children, so both pointers are cleared at once.
    // They stay null if the method returns early, and onClickArrow checks for that.
    tierHost_->removeAllChildren();
    tierView_ = nullptr;
    tierMenu_ = nullptr;
    // All distances in the strip are derived from this tile's size, so without it the strip is
    // left empty.
    auto* tileFrame = engine::frameCache().frame("boxBg.png");
    if (!tileFrame) {
        engine::log("[er] mixCharge: no tier tile");
        return;
    }
    const Size tile = tileFrame->size();
    const Size host = tierHost_->size();
    const int count = event().getChargeDataCount();

    // The content is as wide as all tiles with their gaps: with tiles 120 wide, 5 tiers take 825
    // and fit into the 850 of the host, while 6 take 990 and need the arrows.
    auto* menu = ui::menu<CCMenuSimpleWithClip>(nullptr, {.size = Size{(tile.width + kTierGap) * count, host.height}});
    menu->setKeepSelection(true);
    tierView_ = ui::scroll(tierHost_, menu,
                           {.size = host, .direction = ui::Direction::Horizontal, .priority = menuPriority() - 1});
    menu->setClipNode(tierView_);
    menu->setInScrollView();
    tierMenu_ = menu;

    int shown = 0;
    // Stops at the first tier that is missing or has no subtitle picture instead of skipping it,
    // so the tiers shown are an unbroken run from 0 and an index is also a position.
    for (; shown < count; ++shown) {
        const auto* tier = event().getChargeDataByIndex(shown);
        if (!tier || !hasFrame(fmt::format("subTitle_{}.png", tier->getAmount())))
            break;
        addTier(*menu, shown, *tier, tile);
    }
    if (shown == 0)
        return;

    // The first open tier may lie beyond the last one shown: index 5 with 4 shown becomes 3.
    const int chosen = std::min(firstOpenTier(), shown - 1);
    if (auto* item = dynamic_cast<MenuItem*>(menu->childByTag(kTierTag + chosen)))
        menu->select(item);
    showTier(chosen);
    const float end = std::max(0.0f, menu->width() - host.width);
    // Scrolls the chosen tier to the left edge, but not past the end of the content. With 990 of
    // content in 850 the end is 140, so tier 3, at 3 * 165 = 495, gives an offset of -140.
    tierView_->setContentOffset({-std::min(chosen * (tile.width + kTierGap), end), 0});

    // The arrows are put into the tier host so that the next initTable removes them together with
    // the tiers.
    if (menu->width() > host.width)
        addArrows(*tierHost_);
}

// Title, chest and taken mark are children of the item, so they scroll along with it. With tiles
// 120 wide the items are centred at 78, 243, 408 and so on.
void DialogMixCharge::addTier(Node& menu, int index, const VXGameMixChargeData& tier, Size tile)
{
    auto* normal = ui::sheetSprite(nullptr, "boxBg.png");
    auto* selected = ui::sheetSprite(nullptr, "boxBg.png");
    ui::panel(selected, "active/select.png",
              {.size = tile + Size{20, 15}, .insets = engine::Rect{25, 25, 57, 84}, .at = ui::kCentered});
    auto* item = engine::MenuItemSprite::create(normal, selected, [this](MenuItem& tapped) { onClickGift(tapped); });
    item->setTag(kTierTag + index);
    item->setPosition({18 + tile.width / 2 + index * (tile.width + kTierGap), tile.height / 2 + 10});
    menu.addChild(item);

    ui::sheetSprite(item, fmt::format("subTitle_{}.png", tier.getAmount()),
                    {.at = {tile.width / 2, tile.height + 8}, .anchor = ui::kBottom});
    ui::sheetSprite(item, fmt::format("package_{}.png", packageOf(tier.getAmount())), {.at = ui::kCentered});
    if (tier.getHasAward())
        ui::sprite(item, "shop/hadTake.png", {.at = ui::kCentered});
}

void DialogMixCharge::addArrows(Node& host)
{
    // The menu reaches 65 beyond the strip on either side to give the arrows room next to the
    // chests: for a host 850 wide it runs from -65 to 915.
    const Size size{host.width() + 130, host.height()};
    const float half = ui::pictureSize(kArrow.normal).width / 2;
    auto* arrows = ui::menu(host, {.size = size, .at = {-65, 0}});
    const auto onTap = [this](MenuItem& arrow) { onClickArrow(arrow); };
    // The same picture serves both directions; this one is mirrored by its negative scale. The
    // tags tell onClickArrow which way to go.
    ui::button(*arrows, {.skin = kArrow,
                         .tag = kBackArrowTag,
                         .at = {half, size.height / 2},
                         .sound = ui::Sound::Click,
                         .onTap = onTap})
        ->setScaleX(-1);
    ui::button(*arrows, {.skin = kArrow,
                         .tag = kOnArrowTag,
                         .at = {size.width - half, size.height / 2},
                         .sound = ui::Sound::Click,
                         .onTap = onTap});
}

void DialogMixCharge::showTier(int index)
{
    shownTier_ = index;
    initBottom(index);
}

void DialogMixCharge::initBottom(int index)
{
    // Removes the previous tier's cells and its claim button, which is also a child of this node.
    rewardNode_->removeAllChildren();
    const auto* tier = event().getChargeDataByIndex(index);
    if (!tier)
        return;
    const Size node = rewardNode_->size();
    const auto items = fixedBoxItems(tier->getBoxId());
    const int count = static_cast<int>(items.size());
    // Spreads the cells with equal spaces between them and at both ends: 4 cells of 66 in 440
    // leave 35.2 each, so they start at 35.2, 136.4 and so on. From 7 cells on the space is
    // negative and they overlap a little.
    const float space = (node.width - kCellSide * count) / (count + 1);
    for (int i = 0; i < count; ++i) {
        auto* cell = ui::reward(rewardNode_, items[i],
                                {.showOne = true,
                                 .highlight = true,
                                 .at = {space + i * (kCellSide + space), 23},
                                 .anchor = ui::kBottomLeft});
        // Set after the cell is made because the handler needs the cell itself, to place the popup
        // over it.
        cell->setCallback([this, cell, id = items[i].id] { onClickArticle(*cell, id); });
        cell->setEnabled(true);
    }

    // Carries the tier's amount as its tag, which onClickDoIt sends as the claim. It is hidden for
    // a tier already taken.
    auto* claim = ui::button(rewardNode_, {.skin = ui::kBtn12,
                                           .visible = !tier->getHasAward(),
                                           .tag = tier->getAmount(),
                                           .at = {node.width / 2, -80},
                                           .sound = ui::Sound::None,
                                           .onTap = [this](MenuItem& button) { onClickDoIt(button); }});
    ui::sheetSprite(claim, "takeIt.png", {.at = ui::kCentered});
}

void DialogMixCharge::onClickClose()
{
    close();
}

void DialogMixCharge::onClickGift(const MenuItem& item)
{
    showTier(item.tag() - kTierTag);
}

void DialogMixCharge::onClickArrow(const MenuItem& arrow)
{
    if (!tierView_)
        return;
    const float view = tierView_->width();
    const float content = tierView_->contentSize().width;
    const float x = tierView_->contentOffset().x;
    // The offset runs from 0 down to view - content, and a tap moves by one view or by what is
    // left. With 990 in 850, going on from 0 moves by 140 to -140, and going back from there moves
    // by 140 to 0. The lower bound of 0 stops a step on from turning into a step back.
    if (arrow.tag() == kBackArrowTag)
        tierView_->setContentOffset({x + std::min(view, -x), 0}, true);
    else if (arrow.tag() == kOnArrowTag)
        tierView_->setContentOffset({x - std::max(0.0f, std::min(view, content + x - view)), 0}, true);
}

void DialogMixCharge::onClickArticle(const Node& cell, int articleId)
{
    if (articleId < 1)
        return;
    auto* popup =
        CCArticlesInfoLayer::createArticleInfo(level() + 1, articleId, CCArticlesInfoLayer::kCatalogue, true, true);
    if (!popup)
        return;
    const Vec2 world = cell.toWorld({0, 0});
    // Centres the popup over the cell and raises it by half the difference of their heights. For a
    // cell of 66 at (300, 200) and a popup of 400 by 300 that gives (133, 317).
    popup->setPosition(
        {world.x + cell.width() / 2 - popup->width() / 2, world.y + popup->height() / 2 - cell.height() / 2});
    addChild(popup);
}

void DialogMixCharge::onClickDoIt(const MenuItem& button)
{
    ui::play(ui::Sound::Click);
    // An amount below 1 is not sent. The button stays as it is until the manager's event rebuilds
    // the view.
    if (button.tag() >= 1)
        event().onReqAwardAccruedcharge(button.tag());
}

// The event's value is not looked at; each one rebuilds the strip. The choice is made afresh too,
// so once the manager has marked tier 0 as taken, the next open tier is shown.
bool DialogMixCharge::onRspTakeAwarToUI(VXGameMixChargeMgr::Event)
{
    initTable();
    return true;
}
