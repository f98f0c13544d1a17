// The panels and overlays of the result dialog.

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "fight/FightResultDialog.h"
#include "gamebase/Articles.h"
#include "proto/msg_fight.pb.h"

namespace act = engine::act;
using engine::Node;
using engine::Vec2;
using Battle = vx::rsp_fight_scene;

namespace {

constexpr TextId kHowToGrow{245};
constexpr TextId kDefended{1033};
constexpr TextId kIceDefeat{1034};
constexpr TextId kIceLost{1035};
constexpr TextId kOpponentBeaten{1036};
constexpr TextId kIceWon{1037};
constexpr TextId kPlundered{1038};
constexpr TextId kMoneyLost{1039};
constexpr TextId kPlunderSucceeded{1040};
constexpr TextId kMoneyWon{1041};
constexpr TextId kArrested{1042};

// Loots that are rows or markers instead of items.
constexpr int kPetExperience = 10060001;
constexpr int kIceCount = 10200001;
// This marker and the next two are only looked for; their counts are not read.
constexpr int kDoubled = 10200002;
constexpr int kTripled = 10200003;
constexpr int kReflected = 10200004;
constexpr int kMultipliedAmount = 10200099;
constexpr int kKillStreak = 10300001;
constexpr int kGangWarRows[] = {10300002, 10300003};
constexpr int kNpcAppeared = 10600001;
// Loots whose ids are missing here become item cells in addRewardGrid, so a new row or marker id
// must be listed.
constexpr int kNotInPlainGrid[] = {article::kExperience, kPetExperience, kNpcAppeared};
// Experience is skipped here although the ice panel has no row for it, so it does not appear there
// at all.
constexpr int kNotInIceGrid[] = {article::kExperience, kPetExperience, kIceCount, kDoubled, kTripled,
                                 kMultipliedAmount};

constexpr float kRowFontSize = 47;
constexpr engine::Color kCream{255, 254, 227};
constexpr float kLeftColumn = 300;
constexpr float kRightColumn = 940;
// Also the mark of the plain layout: addRewardGrid compares its cell height with this, so the ice
// height must stay different.
constexpr float kPlainCellHeight = 95;
constexpr float kIceCellHeight = 90;
constexpr float kOverlaySeconds = 4;

constexpr Vec2 down(float gap)
{
    return {0, -gap};
}

// The point is in the coordinates of the node's parent, so it serves to place siblings of the
// node.
Vec2 footOf(const Node& node)
{
    return {node.box().center().x, node.box().y};
}

// The digits of a CCObjectNum lie half their height below its middle.
void addAmount(Node& beside, int amount)
{
    // The number joins the same parent and takes its place from the picture once, so the picture
    // must be at its final position before the call.
    auto* number = CCObjectNum::create("fight/num.png", amount);
    ui::add(beside.parent(), number,
            {.at = {beside.box().right() + 10, beside.y() + number->height() / 2}, .anchor = ui::kLeft});
}

} // namespace

Vec2 FightResultDialog::addVictoryHeading(float y)
{
    return footOf(*ui::sprite(background_, "fight/txt_zdtj.png", {.at = {kRightColumn, y}}));
}

Vec2 FightResultDialog::addHeadingRow(Vec2 top, TextId heading)
{
    Node* row = ui::sprite(background_, "fight/tipbg.png", {.at = top, .anchor = ui::kTop});
    ui::label(row, text(heading), {.size = kRowFontSize, .color = engine::kYellow, .at = ui::kCentered});
    return footOf(*row);
}

Vec2 FightResultDialog::addValueRow(Vec2 top, const std::string& name, int count, float countX)
{
    Node* row = ui::sprite(background_, "fight/tipbg.png", {.at = top, .anchor = ui::kTop});
    const float middle = row->height() / 2;
    ui::label(row, name, {.size = kRowFontSize, .color = engine::kYellow, .at = {55, middle}, .anchor = ui::kLeft});
    ui::label(row, std::to_string(count),
              {.size = kRowFontSize, .color = engine::kRed, .at = {countX, middle}, .anchor = ui::kLeft});
    return footOf(*row);
}

void FightResultDialog::addGangWarRows(Vec2 top)
{
    for (const int id : kGangWarRows) {
        // A missing loot leaves no gap, because top moves only past a row that was drawn.
        if (const Loot* loot = findLoot(id))
            top = addValueRow(top, loot->name, loot->count, 350) + down(30);
    }
}

void FightResultDialog::initLeft_Fail_Normal_Plunder()
{
    const Vec2 foot = addHeadingRow({kLeftColumn, 225}, kind_ == Battle::PLUNDER_POLICE ? kArrested : kPlundered);
    if (const int money = countOf(article::kCoin); money > 0)
        addValueRow(foot + down(20), text(kMoneyLost), money);
    createRightInfo();
}

void FightResultDialog::initLeft_Fail_Ice_Plunder()
{
    const Vec2 foot = addHeadingRow({kLeftColumn, 210}, kIceDefeat);
    // With the kReflected marker the amount goes to the overlay instead of a row under the
    // heading.
    const int ice = countOf(kIceCount);
    if (ice > 0 && findLoot(kReflected))
        showFanshe(true, ice);
    else if (ice > 0)
        addValueRow(foot + down(20), text(kIceLost), ice);
    createRightInfo();
}

void FightResultDialog::initLeft_Fail_GangWar()
{
    addGangWarRows({kLeftColumn, 210});
    createRightInfo();
}

void FightResultDialog::initLeft_Vector_GangWar()
{
    const int streak = countOf(kKillStreak);
    // No band without a streak, but the chain must still go on, as the dialog becomes closable
    // only further along it.
    if (streak < 1)
        return createRightInfo();
    Node* band =
        ui::sprite(background_, "fight/lsBg.png", {.at = {background_->width(), 167}, .anchor = ui::kBottomLeft});
    band->runAction(act::sequence({act::moveTo(0.2f, {68, 38}), act::call([this, streak] { createLiansha(streak); })}));
}

void FightResultDialog::createLiansha(int streak)
{
    const Node* caption = ui::sprite(background_, "fight/txt_ls.png", {.at = {475, 150}});
    // Called twice for the same spot, for the lasting digits and for the white flash over them.
    // The right end is fixed 10 before the caption, so longer numbers grow to the left.
    const auto addNumber = [&](const char* digits) {
        auto* number = CCObjectNum::create(digits, streak, 1.3f, true, false, 0.2f);
        return ui::add(background_, number,
                       {.at = {caption->box().x - 10, caption->y() + number->height() / 2}, .anchor = ui::kRight});
    };
    addNumber("fight/num.png");

    Node* flash = addNumber("fight/num_w.png");
    flash->setPassesOpacity(true);
    flash->setOpacity(0);
    // The zero-second scaling to 0 takes the flash out of sight at full brightness, and the right
    // panel follows.
    flash->runAction(act::sequence({act::fadeIn(0.2f), act::scaleTo(0, 0), act::call([this] { createRightInfo(); })}));
}

// Every defeat ends with this panel, whatever the map or the kind. The side pictures and the text
// are placed from the middle picture's box, so moving the heading moves them all.
bool FightResultDialog::initRight_Fail_Normal()
{
    const Node* heading = ui::sprite(background_, "fight/txt_tszl.png", {.at = {kRightColumn, 470}});
    const Node* middle =
        ui::sprite(background_, "fight/ts1.png", {.at = footOf(*heading) + down(35), .anchor = ui::kTop});
    const engine::Rect box = middle->box();
    ui::sprite(background_, "fight/ts0.png", {.at = {box.x - 30, box.center().y}, .anchor = ui::kRight});
    ui::sprite(background_, "fight/ts2.png", {.at = {box.right() + 30, box.center().y}, .anchor = ui::kLeft});
    ui::label(background_, text(kHowToGrow),
              {.size = 37, .color = kCream, .at = footOf(*middle) + down(30), .anchor = ui::kTop});
    return true;
}

bool FightResultDialog::initRight_Vector_GangWar()
{
    addGangWarRows(addVictoryHeading() + down(30));
    return true;
}

bool FightResultDialog::initRight_Vector_Normal_Plunder()
{
    // PLUNDER alone counts as the player's own raid; the other two kinds that lead here show the
    // defended text.
    const Vec2 foot =
        addHeadingRow(addVictoryHeading() + down(50), kind_ == Battle::PLUNDER ? kPlunderSucceeded : kDefended);
    if (const int money = countOf(article::kCoin); money > 0)
        addValueRow(foot + down(15), text(kMoneyWon), money);
    return true;
}

bool FightResultDialog::initRight_Vector_Normal_PK()
{
    addHeadingRow(addVictoryHeading() + down(50), kOpponentBeaten);
    return true;
}

bool FightResultDialog::initRight_Vector_Ice_Plunder()
{
    const bool attacked = kind_ == Battle::PLUNDER || kind_ == Battle::PK;
    const Vec2 foot = addHeadingRow(addVictoryHeading() + down(50), attacked ? kOpponentBeaten : kDefended);
    const int ice = countOf(kIceCount);
    // The overlay has its own 4-second timer; returning true would add the 3-second one and cut it
    // short.
    if (ice > 0 && findLoot(kReflected)) {
        showFanshe(false, ice);
        return false;
    }
    if (ice > 0)
        addValueRow(foot + down(15), text(kIceWon), ice);
    return true;
}

bool FightResultDialog::initRight_Vector_Ice_Normal()
{
    Vec2 top = addVictoryHeading(500) + down(30);
    if (const int ice = countOf(kIceCount); ice > 0)
        top = addValueRow(top, text(kIceWon), ice) + down(30);

    // The overlay needs both the amount and a marker; an amount without a marker shows nothing,
    // and is skipped in the grid too.
    const bool multiplied = findLoot(kMultipliedAmount) && (findLoot(kDoubled) || findLoot(kTripled));
    // With both markers present the double picture wins.
    if (multiplied)
        showDoubleBingpo(!findLoot(kDoubled), countOf(kMultipliedAmount));
    // Drawn after the overlay yet beneath it, since the overlay lies at z 1 on the dialog and the
    // grid on background_.
    addRewardGrid(top, kIceCellHeight, kNotInIceGrid);
    return !multiplied;
}

bool FightResultDialog::initRight_Vector_Normal()
{
    Vec2 top = addVictoryHeading() + down(15);
    for (const int id : {article::kExperience, kPetExperience}) {
        if (const Loot* loot = findLoot(id))
            top = addValueRow(top, loot->name, loot->count) + down(15);
    }

    const bool npcAppeared = findLoot(kNpcAppeared);
    if (npcAppeared)
        showCreateDtNpc();
    addRewardGrid(top, kPlainCellHeight, kNotInPlainGrid);
    return !npcAppeared;
}

// Lays out what remains of the loots in rows of five, centred on top.x; with nothing left, the
// light picture is omitted too.
void FightResultDialog::addRewardGrid(Vec2 top, float cellHeight, std::span<const int> skippedIds)
{
    constexpr int kColumns = 5;
    constexpr float kCellWidth = 125;
    std::vector<Loot> items = loots_;
    std::erase_if(items, [&](const Loot& loot) { return std::ranges::count(skippedIds, loot.id) > 0; });
    // The row is laid out for the cells it shows, also when a skipped article comes twice or with a count of 0.
    const int count = static_cast<int>(items.size());
    if (count == 0)
        return;

    ui::sprite(background_, "fight/res_light_1.png", {.at = top});
    const bool plain = cellHeight == kPlainCellHeight;
    float line = top.y - 20;
    // A single row is placed halfway between the line and 140. With top.y 400 the line is 380, so
    // it becomes 260, and the plain layout's extra 95 is taken off again below: its cells start at
    // y 260, the ice layout's at 260 - 45 = 215.
    if (count <= kColumns)
        line = (line + 140) / 2 + (plain ? 95 : 0);

    // The lower left corner of the first cell. At top.x 940, three items start at 940 - 3 * 125 /
    // 2 = 752.5, and five or more at 627.5.
    const Vec2 first{top.x - std::min(count, kColumns) * kCellWidth / 2, line - (plain ? 95 : 45)};
    for (int i = 0; i < count; ++i)
        addRewardCell(items[i],
                      {ui::gridPoint(i, kColumns, first, {kCellWidth, -cellHeight}), {kCellWidth, cellHeight}});
}

void FightResultDialog::addRewardCell(const Loot& loot, engine::Rect place)
{
    Node* cell = ui::node(background_, {.size = place.size(), .at = place.origin()});
    const Node* icon = ui::add(cell, CCArticleWithCount::create(loot.id, loot.count, kArticleCell, kCountDigits, true),
                               {.at = {place.width / 2, place.height}, .anchor = ui::kTop});
    ui::label(cell, loot.name, {.size = 20, .color = kCream, .at = footOf(*icon), .anchor = ui::kTop});
}

Node* FightResultDialog::showOverlay(const Overlay& pictures)
{
    Node* shade = ui::colorLayer(this, ui::dim(200), {.z = 1});
    // The position is the picture's middle, a full height below the gap: at gap 30 and height 60
    // the middle lies 90 under the upper picture's foot, which leaves 60 clear.
    const auto addBelow = [shade](const Node& above, float gap, const char* picture) {
        return ui::sprite(shade, picture, {.at = footOf(above) + down(gap + ui::pictureSize(picture).height)});
    };
    Node* headline = ui::sprite(shade, pictures.headline, {.at = ui::centered({0, 200})});
    headline->runAction(act::sequence({act::scaleTo(0.1f, 2), act::scaleTo(0.1f, 1)}));
    allowClosing(kOverlaySeconds);
    return addBelow(*addBelow(*headline, 30, pictures.event), 20, pictures.outcome);
}

void FightResultDialog::showDoubleBingpo(bool triple, int amount)
{
    Node* outcome =
        showOverlay({"fight/windfall.png", triple ? "fight/trible.png" : "fight/double.png", "fight/bp.png"});
    // Makes room for the number: a picture 200 wide at x 640 moves to 535, its right edge to 635,
    // and the number starts at 645.
    outcome->setX(outcome->x() - outcome->width() / 2 - 5);
    addAmount(*outcome, amount);
}

void FightResultDialog::showFanshe(bool toWin, int amount)
{
    Node* outcome = showOverlay(toWin ? Overlay{"fight/fallToWin.png", "fight/reflect.png", "fight/bp_hd.png"}
                                      : Overlay{"fight/winToFall.png", "fight/be_reflect.png", "fight/bp_dl.png"});
    outcome->setX(outcome->x() - outcome->width() / 4);
    addAmount(*outcome, amount);
}

void FightResultDialog::showCreateDtNpc()
{
    showOverlay({"fight/windfall.png", "fight/createDtnpc.png", "fight/dtIsOpen.png"});
}
