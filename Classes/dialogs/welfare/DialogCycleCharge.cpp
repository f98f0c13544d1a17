/*
 * Draws the manager's state into `contentNode_`, either as the list of classes or as the days of
 * one class. `initSelf` builds the frame, then draws at once if progress is loaded, or requests it
 * and leaves the node empty until the `kProgress` event. Both views begin by emptying the node, so
 * either can replace the other at any time. `shownClass_` must be set before `initClassView`,
 * which looks up the boxes by it.
 */
#include "dialogs/welfare/DialogCycleCharge.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "ControlExt/ui/Sheets.h"
#include "engine/CharMapLabel.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/SpriteFrame.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/ArticleKinds.h"

#include <fmt/format.h>

using engine::MenuItem;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr char kSheet[] = "cyclecharge/cycCharge.plist";
constexpr char kDigits[] = "cyclecharge/chargeNumber.png";
constexpr Size kDigitCell{15, 26};

constexpr TextId kRules{46, TextTable::Game};
constexpr TextId kTakeAwardQuestion{1296};

constexpr int kClasses = 3;
constexpr int kDays = 7;
// First tag of the buy buttons: classes 1, 2 and 3 get 50000, 50001 and 50002. `onClickBuyNow`
// subtracts 49999 to get the class back, so the two numbers must change together.
constexpr int kBuyTag = 50000;
constexpr Size kAmountSize{35, 53};
constexpr float kDigitOverlap = 9;
constexpr float kBuyScale = 0.7f;
constexpr ui::Skin kBtn4All{"commBtn/btn4_n.png", "commBtn/btn4_s.png", "commBtn/btn4_u.png"};

VXGameCycleChargeMgr& cycle()
{
    return *VXGameCycleChargeMgr::getInstance();
}

engine::CharMapLabel* digits(int value)
{
    return engine::CharMapLabel::create(fmt::format("{}", value), kDigits, kDigitCell);
}

// The count of the first item of a box; none for a box that the catalogue lacks or that holds nothing.
std::optional<int> firstCount(int boxId)
{
    const auto items = fixedBoxItems(boxId);
    if (items.empty())
        return std::nullopt;
    return items.front().count;
}

} // namespace

DialogCycleCharge::DialogCycleCharge(int level) : DialogSceneComm(level)
{
    // Loaded here as well as in `onEnter`, because `initSelf` may build sprites from the sheet
    // before the dialog is entered.
    engine::frameCache().loadSheet(kSheet);
    registrations() += cycle().regObserver(MakeDelegate(this, &DialogCycleCharge::onRspCycleChargeData));
}

DialogCycleCharge::~DialogCycleCharge()
{
    // Covers a dialog that is dropped without having been entered, for which `onExit` does not
    // run.
    engine::frameCache().unloadSheet(kSheet);
}

void DialogCycleCharge::onEnter()
{
    // A dialog that is entered again has lost the sheet in `onExit` and needs it back for its next
    // redraw.
    engine::frameCache().loadSheet(kSheet);
    DialogSceneComm::onEnter();
}

// The accrued rewards use frames of the same names.
void DialogCycleCharge::onExit()
{
    DialogSceneComm::onExit();
    engine::frameCache().unloadSheet(kSheet);
}

DialogCycleCharge* DialogCycleCharge::create(int level)
{
    auto* dialog = engine::make<DialogCycleCharge>(level);
    return dialog->initSelf() ? dialog : nullptr;
}

DialogCycleCharge* DialogCycleCharge::open(int level)
{
    return ui::openDialog(create(level));
}

bool DialogCycleCharge::initSelf()
{
    if (!DialogSceneComm::initSelf("cyclecharge/title.png", true, {890, 615}))
        return false;
    auto* background = ui::sprite(content(), "cyclecharge/chargeBg.png", {.at = ui::kCentered});
    // The views fill and empty this node, while the rules hang on the background beside it and so
    // survive each switch.
    contentNode_ = ui::node(background, {.size = background->size()});
    initScrollRule(*background);

    if (!cycle().isProgressLoaded())
        cycle().onReqMyCycleCharge();
    else
        drawFromState();
    return true;
}

void DialogCycleCharge::initScrollRule(Node& background)
{
    auto* rules = ui::richText(nullptr, text(kRules), {.size = 22, .color = engine::kWhite, .box = Size{595, 0}});
    ui::scroll(background, rules, {.size = Size{595, 170}, .at = {20, 20}, .priority = menuPriority() - 1});
}

void DialogCycleCharge::drawFromState()
{
    const int chosen = cycle().getMyCycleCharge().chargeClass;
    // A class outside 1 to 3 has no view of its own, so the list is drawn instead.
    if (chosen >= 1 && chosen <= kClasses) {
        shownClass_ = chosen;
        initClassView(true);
    } else {
        initChargeInfo();
    }
}

void DialogCycleCharge::initChargeInfo()
{
    shownClass_ = 0;
    contentNode_->removeAllChildren();
    const Size content = contentNode_->size();
    auto* strip = ui::node(nullptr, {.size = Size{content.width - 6, 313}});
    ui::scroll(contentNode_, strip,
               {.size = strip->size(),
                .direction = ui::Direction::Horizontal,
                .at = {3, content.height - 12 - 313},
                .priority = menuPriority() - 2});

    const Size panel = ui::pictureSize("cyclecharge/chargeTypeBg.png");
    // Four equal gaps surround the three panels. With a width of 880 and panels of 280 the gap is
    // (880 - 840) / 4 = 10, and `addClassPanel` centres class 2 at 140 + 280 + 20 = 440.
    const float gap = (content.width - kClasses * panel.width) / 4;
    for (int chargeClass = 1; chargeClass <= kClasses; ++chargeClass)
        addClassPanel(*strip, chargeClass, panel, gap);
    initMyProfit(0);
}

void DialogCycleCharge::addClassPanel(Node& strip, int chargeClass, Size panel, float gap)
{
    auto* plate =
        ui::sprite(strip, "cyclecharge/chargeTypeBg.png",
                   {.at = {panel.width / 2 + (chargeClass - 1) * panel.width + chargeClass * gap, panel.height / 2}});
    ui::sheetSprite(plate, fmt::format("chargeTypeTitle_{}.png", chargeClass),
                    {.at = {panel.width / 2, panel.height}, .anchor = ui::kTop});
    auto* picture = ui::sheetSprite(plate, "ad_img.png");
    picture->setPosition({panel.width / 2, picture->height() / 2 + 55});
    // The figure on the picture is the count of the first item in the class's day 7 box; without
    // one the picture stays plain.
    if (const auto count = firstCount(cycle().getBoxIdByIndex(chargeClass, kDays))) {
        auto* amount = createAmountCnt(*count);
        amount->setPosition({picture->width() / 2 + 42, amount->height() / 2 + 53});
        picture->addChild(amount);
    }

    const Size size = ui::pictureSize(kBtn4All.normal) * kBuyScale;
    auto* menu = ui::menu(plate, {.size = size,
                                  .at = {panel.width / 2, size.height / 2 + 5},
                                  .anchor = ui::kMiddle,
                                  .priority = menuPriority() - 1});
    auto* button = ui::button(*menu, {.skin = kBtn4All,
                                      .tag = kBuyTag + chargeClass - 1,
                                      .at = {size.width / 2, size.height / 2},
                                      .scale = kBuyScale,
                                      .sound = ui::Sound::None,
                                      .onTap = [this](MenuItem& tapped) { onClickBuyNow(tapped); }});
    ui::sheetSprite(button, "buyNow.png", {.at = ui::kCentered});
}

// Places the digits from last to first, moving the right edge by each glyph's width less the
// overlap of 9. With glyphs 20 wide, 120 puts the right edge of the 0 at 35, of the 2 at 24 and of
// the 1 at 13. The count must not be negative, as each character becomes a digit by subtracting
// '0'. The node keeps its fixed size, so a long number runs out past its left edge.
Node* DialogCycleCharge::createAmountCnt(int count)
{
    auto* node = ui::node(nullptr, {.size = kAmountSize, .anchor = ui::kRight});
    float right = kAmountSize.width;
    const std::string shown = fmt::format("{}", count);
    for (auto digit = shown.rbegin(); digit != shown.rend(); ++digit) {
        auto* glyph = ui::sheetSprite(node, fmt::format("num_{}.png", *digit - '0'),
                                      {.at = {right, kAmountSize.height / 2}, .anchor = ui::kRight});
        right -= glyph->width() - kDigitOverlap;
    }
    return node;
}

// With `fromState` the profit is the manager's box count; without it the profit is 0, which
// disables the claim button. A day without a box id ends the drawing at once, before the profit
// row. A box missing from the catalogue ends the days too, but the row still follows.
void DialogCycleCharge::initClassView(bool fromState)
{
    contentNode_->removeAllChildren();
    const Size content = contentNode_->size();
    auto* strip = ui::node(nullptr, {.size = Size{content.width - 6, 190}});
    ui::scroll(contentNode_, strip,
               {.size = strip->size(),
                .direction = ui::Direction::Horizontal,
                .at = {3, 310},
                .priority = menuPriority() - 2});

    // If the sheet lacks this frame the size is zero, so the layout goes on instead of reading
    // through null.
    const Size board = engine::frameCache().frame("dailyChargeBoard.png")
                           ? engine::frameCache().frame("dailyChargeBoard.png")->size()
                           : Size{};
    // Day 1 starts half a gap in and the others follow a whole gap apart. With a width of 780 and
    // boards of 100 the gap is 10, so the centres fall at 55, 165, 275 and so on.
    const float gap = (content.width - kDays * board.width) / 8;
    bool lastBoard = false;
    for (int day = 1; day <= kDays && !lastBoard; ++day)
        if (!addDayBoard(*strip, day, board, gap, lastBoard))
            return;
    initMyProfit(fromState ? cycle().getBoxCount() : 0);
}

bool DialogCycleCharge::addDayBoard(Node& strip, int day, Size board, float gap, bool& lastBoard)
{
    const int boxId = cycle().getBoxIdByIndex(shownClass_, day);
    if (boxId < 1) {
        engine::log("cycle charge: class {} has no box on day {}", shownClass_, day);
        return false;
    }
    auto* plate =
        ui::sheetSprite(strip, "dailyChargeBoard.png",
                        {.at = {board.width / 2 + (day - 1) * board.width + (day - 0.5f) * gap, board.height / 2}});
    ui::sheetSprite(plate, fmt::format("dayTitle_{}.png", day),
                    {.at = {board.width / 2, board.height - 10}, .anchor = ui::kTop});
    ui::sheetSprite(plate, fmt::format("package_{}.png", day), {.at = {board.width / 2, board.height / 2 + 10}});
    ui::sheetSprite(plate, "packageTxt.png", {.at = {board.width / 2, 52}});

    // This board stays on screen with its title and package, and `lastBoard` stops the caller's
    // loop after it.
    if (!findTemplate(boxId)) {
        engine::log("cycle charge: no box {} in the catalogue", boxId);
        lastBoard = true;
        return true;
    }
    const auto count = firstCount(boxId);
    // An empty box does not end the view: its board has no amount, and the later days are still
    // drawn.
    if (!count)
        return true;
    auto* amount = digits(*count);
    auto* gem = ui::sprite(nullptr, "comm/blue_s.png");
    // Number and gem are centred as one: a number 45 wide and a gem 25 wide on a board of 110
    // start at (110 - 70) / 2 = 20.
    const float width = (amount ? amount->width() : 0) + gem->width();
    ui::lineUp(plate, {amount, gem}, {(board.width - width) / 2, 20});
    return true;
}

void DialogCycleCharge::initMyProfit(int value)
{
    if (auto* shown = digits(value)) {
        shown->setAnchor(ui::kRight);
        shown->setPosition({765, 109});
        contentNode_->addChild(shown);
    }
    auto* button = ui::button(contentNode_, {.skin = kBtn4All,
                                             .enabled = value != 0,
                                             .at = {740, 55},
                                             .scale = 0.9f,
                                             .priority = menuPriority() - 1,
                                             .sound = ui::Sound::None,
                                             .onTap = [this] { onClickTakeAward(); }});
    ui::sheetSprite(button, "takeAward.png", {.at = ui::kCentered});
}

// Opens the class's view and sends nothing to the manager. The next `kProgress` event draws from
// the manager's state again, which may bring the list back.
void DialogCycleCharge::onClickBuyNow(const MenuItem& button)
{
    ui::play(ui::Sound::Click);
    shownClass_ = button.tag() - 49999;
    initClassView(false);
}

void DialogCycleCharge::onClickTakeAward()
{
    ui::play(ui::Sound::Click);
    // Claiming waits for the player's consent: the request goes out from `takeAwardTipBack`.
    ui::ask({.text = text(kTakeAwardQuestion),
             .size = Size{300, 200} * 1.3f,
             .level = 0,
             .parent = this,
             .owner = this,
             .onOk = [this] { takeAwardTipBack(); }});
}

void DialogCycleCharge::takeAwardTipBack()
{
    cycle().onReqCycleChargeAward();
}

bool DialogCycleCharge::onRspCycleChargeData(VXGameCycleChargeMgr::Event event)
{
    switch (event.code) {
    case VXGameCycleChargeMgr::Event::kClassChosen:
        return true;
    case VXGameCycleChargeMgr::Event::kAwardAnswered:
        // A successful claim leads back to the list of classes; a failed one leaves the view as it
        // is.
        if (cycle().getAwardResult())
            initChargeInfo();
        return true;
    case VXGameCycleChargeMgr::Event::kProgress:
        drawFromState();
        return true;
    }
    return true;
}
