/*
 * Shows the rankings by level, fight value, pet and quiz in one table, with a tab for each and a
 * line for the player's own place. The chosen tab sets type_, by which row count, cells and own
 * place pick their list from the role's rank module. Entering the dialog asks that module for new
 * data, and its observer then refreshes the table and the own place. A tap on a level, fight value
 * or pet row sends a query for the role or pet in it.
 */
#include "SceneDialog/rank/DialogRank.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Label.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/query/VXGameQueryInfoMgr.h"
#include "logic/ranks/VXGamePlayerRank.h"
#include "proto/msg_query_info.pb.h"

#include <vector>

using engine::Size;
using engine::Vec2;

namespace {

// Base of the race names; a row's phyle is added to it, so phyle 2 reads text 6.
constexpr TextId kRace{4};
constexpr TextId kOwnPlace{407};
constexpr TextId kNotRanked{415};
// Caption of the first tab. The others follow it in the order of the types, so the second tab
// reads text 983.
constexpr TextId kFirstTab{982};

constexpr Size kSize{890, 615};
constexpr float kHeaderY = 505;
constexpr Size kHeaderSize{855, 36};
constexpr Size kStripSize{654, 60};
// Rows with an index below this show a picture, 1.png to 3.png, in place of the number.
constexpr int kMedals = 3;
constexpr engine::Color kTabColor{143, 88, 0};
constexpr engine::Color kChosenTabColor{104, 46, 0};

// Positions along the header: the middle of each title picture, and the lines that part them.
struct Titles {
    std::vector<ui::Column> columns;
    std::vector<float> dividers;
};

// The column positions are written again in fillCell, so a column has to be moved in both places.
// In the lists with five columns the last title stands at 778.8 and its values at 767.
Titles titlesOf(int type)
{
    switch (type) {
    case DialogRank::kPet:
        return {{{66, "rank/rank.png"},
                 {217.8f, "rank/petname.png"},
                 {382.8f, "rank/starnum.png"},
                 {501.6f, "rank/level.png"},
                 {627, "rank/power.png"},
                 {772.2f, "rank/ownner.png"}},
                {132, 297.66f, 455.4f, 541.2f, 687.06f}};
    case DialogRank::kQuiz:
        return {{{66, "rank/rank.png"},
                 {257.4f, "rank/name.png"},
                 {455.4f, "rank/level.png"},
                 {607.2f, "achieve/title32.png"},
                 {778.8f, "achieve/title33.png"}},
                {145.2f, 376.2f, 528, 679.8f}};
    // Serves both the level and the fight value ranking.
    default:
        return {{{66, "rank/rank.png"},
                 {257.4f, "rank/name.png"},
                 {455.4f, "rank/level.png"},
                 {607.2f, "rank/race.png"},
                 {778.8f, "rank/power.png"}},
                {145.2f, 376.2f, 528, 679.8f}};
    }
}

// Types 1 and 2 share their titles.
int titleGroupOf(int type)
{
    return type == DialogRank::kFightValue ? DialogRank::kLevel : type;
}

VXGamePlayerRank& ranks()
{
    return roleData<VXGamePlayerRank>();
}

} // namespace

DialogRank* DialogRank::create(int level)
{
    auto* dialog = engine::make<DialogRank>(level);
    return dialog->initSelf() ? dialog : nullptr;
}

DialogRank* DialogRank::open(int level)
{
    return ui::openDialog(create(level));
}

// The first three places have colours of their own in each ranking. From the fourth on, pet rows
// are white and the others dark brown.
engine::Color DialogRank::rowColor(int type, int index)
{
    switch (index) {
    case 0:
        return {255, 232, 0};
    case 1:
        return {255, 255, 255};
    case 2:
        return {255, 195, 116};
    default:
        return type == kPet ? engine::Color{255, 255, 255} : engine::Color{79, 48, 20};
    }
}

// Builds the window from the outside in and the tabs last. Nothing is requested here; that waits
// for onEnter.
bool DialogRank::initSelf()
{
    if (!DialogSceneComm::initSelf("rank/title.png", true, kSize))
        return false;
    const auto [width, height] = content().size();
    auto* panel = ui::panel(content(), "commFrame/main_bg_3.png",
                            {.size = {width - 10, height - 10}, .insets = {29, 130, 29, 130}, .at = ui::kCentered});
    const float left = panel->box().x;
    const float bottom = panel->box().y;

    auto* header = ui::panel(content(), "achieve/nameBg.png",
                             {.size = kHeaderSize, .insets = {10, 8, 10, 8}, .at = {width / 2, kHeaderY}});
    titles_ = ui::node(header, {.size = kHeaderSize, .anchor = ui::kBottomLeft});
    auto* shade = ui::sprite(content(), "commFrame/light1.png",
                             {.stretch = {kHeaderSize.width, 0}, .at = {width / 2, kHeaderY - 19}});

    auto* strip = ui::panel(
        content(), "commFrame/bg_bottom.png",
        {.size = kStripSize, .insets = {20, 10, 20, 10}, .at = {width / 2, bottom + 2}, .anchor = ui::kBottom});
    ui::sprite(strip, "roleinfo/tuline.png", {.stretch = {860, 0}, .at = {kStripSize.width / 2, kStripSize.height}});
    ui::cornerFlowers(*strip);
    // White over a dark shadow, on the strip that also bears dark captions in other windows.
    ownPlace_ = ui::label(strip, "", {.size = 24, .shadow = true, .at = {467, 27}, .anchor = ui::kLeft});

    // The rows begin below the header's shade, which would otherwise lie over the first of them.
    const float tableTop = shade->box().y;
    // The table fills what is left between the strip's top and the header's shade, so a change to
    // either resizes it.
    const float tableBottom = strip->box().top();
    table_ = ui::table(content(), {.size = {kHeaderSize.width, tableTop - tableBottom},
                                   .rowSize = kCellSize,
                                   .stripes = {.odd = "commFrame/1.png"},
                                   .at = {left + 11 - 5, tableBottom},
                                   .priority = menuPriority() - 1,
                                   .count = [this] { return rowCount(); },
                                   .fill = [this](engine::Node& cell, int index) { fillCell(cell, index); },
                                   .onTouch = [this](int index) { onClickRow(index); }});

    // The tabs are 110 wide and step by 118 from a first centre at 55, so four of them reach to
    // 464 of the menu's 470.
    tabs_ = ui::menu<CCMenuSimple>(
        content(),
        {.size = Size{470, 35}, .at = {30, kHeaderY + kHeaderSize.height / 2 + 4}, .priority = menuPriority() - 1});
    std::vector<ui::Tab> tabList;
    // Relies on the types being consecutive numbers from kLevel to kQuiz. The tag of a tab is its
    // type, which onSelect passes on to onChangeType.
    for (int type = kLevel; type <= kQuiz; ++type)
        tabList.push_back({.tag = type, .caption = text(kFirstTab + (type - kLevel))});
    ui::tabs(*tabs_, {.skin = ui::kPageTab,
                      .size = {110, 35},
                      .tabs = tabList,
                      .fontSize = 24,
                      .color = kTabColor,
                      .chosenColor = kChosenTabColor,
                      .first = {55, 17.5f},
                      .step = {118, 0},
                      .sound = ui::Sound::Tab,
                      .onSelect = [this](int type) { onChangeType(type); }});
    // Runs onChangeType, which writes to the titles, the own place and the table. All three must
    // exist by now, so this can't move further up.
    ui::activateTab(*tabs_, kLevel);
    setBackKeyEnabled(false);
    return true;
}

// The observer is set before the request goes out, so that no answer can come without someone to
// take it. The wait sign shown first is closed by onRankDataCallBack.
void DialogRank::onEnter()
{
    ui::showWait();
    registrations() += ranks().setObserver(MakeDelegate(this, [this] { onRankDataCallBack(); }));
    ranks().onReqRankData();
    // The request emptied the lists, so the table must not keep rows of them.
    table_->reloadData();
    DialogSceneComm::onEnter();
}

// The player's own place is refreshed along with the rows, because it comes from the same module.
void DialogRank::onRankDataCallBack()
{
    ui::closeWait();
    showOwnPlace();
    // A ranking is read from its top: rows that come or go below leave the rows in view where they were.
    table_->reloadDataKeepingTop();
}

// Rebuilds the titles just when the group changes. Level and fight value form one group, so
// switching between them keeps the sprites.
void DialogRank::buildTitles(int type)
{
    if (titleGroupOf(type) == titleGroup_)
        return;
    titleGroup_ = titleGroupOf(type);
    // The titles have a node to themselves, so clearing it leaves the header's background alone.
    titles_->removeAllChildren();
    const Titles titles = titlesOf(type);
    const float middle = kHeaderSize.height / 2;
    for (const auto& column : titles.columns)
        ui::sprite(titles_, column.picture, {.at = {column.x, middle}});
    for (const float x : titles.dividers)
        ui::sprite(titles_, "commFrame/line.png", {.stretch = {0, 31}, .at = {x, middle}});
}

// A place of 0 stands for not ranked and is replaced by a text. The trailing 0 gives the same
// result for a type outside the four.
std::string DialogRank::ownPlaceText() const
{
    const auto& module = ranks();
    const int place = type_ == kLevel        ? module.getSelfLevelRank()
                      : type_ == kFightValue ? module.getSelfFightValueRank()
                      : type_ == kPet        ? module.getSelfPetRank()
                      : type_ == kQuiz       ? module.getSlefDtRank()
                                             : 0;
    return place != 0 ? formatText("%s%d", text(kOwnPlace), place)
                      : formatText("%s%s", text(kOwnPlace), text(kNotRanked));
}

void DialogRank::showOwnPlace()
{
    ownPlace_->setText(ownPlaceText());
}

// type_ is set before the own place and the table are refreshed, as both read it. In the other
// order they would show the previous ranking.
void DialogRank::onChangeType(int type)
{
    buildTitles(type);
    type_ = type;
    showOwnPlace();
    table_->reloadData();
    // Another ranking starts at its first row, whatever the last one was scrolled to.
    table_->scrollToTop();
}

// Has to count the same list that fillCell reads for the type, or rows would be missing or stay
// blank.
int DialogRank::rowCount() const
{
    const auto& module = ranks();
    switch (type_) {
    case kLevel:
        return module.getLevelRankCount();
    case kFightValue:
        return module.getFightValueRankCount();
    case kPet:
        return module.getPetRankCount();
    case kQuiz:
        return module.getDtRankCount();
    default:
        return 0;
    }
}

// Draws the place first, from the index alone, and then the values of the row. If the module has
// no row at this index, the place stands by itself.
void DialogRank::fillCell(engine::Node& cell, int index)
{
    const engine::Color color = rowColor(type_, index);
    // The light rows carry a dark shadow over the stripes that the dark rows share.
    const bool light = index < 3 || type_ == kPet;
    const float middle = kCellSize.height / 2;
    if (index < kMedals)
        ui::sprite(cell, formatText("rank/%d.png", index + 1), {.at = {66, middle}});
    else
        ui::label(cell, std::to_string(index + 1),
                  {.size = 24, .color = color, .shadow = light, .at = {66, middle}, .anchor = ui::kMiddle});
    // Centres one value on a column position, in the row's colour and shadow.
    const auto put = [&](std::string_view shown, float x) {
        ui::label(cell, shown, {.size = 24, .color = color, .shadow = light, .at = {x, middle}, .anchor = ui::kMiddle});
    };
    const auto& module = ranks();
    // Level and fight value rows have the same fields, so they differ just in the list they are
    // taken from.
    if (type_ == kLevel || type_ == kFightValue) {
        const auto* row = type_ == kLevel ? module.getLevelRankItem(index) : module.getFightValueRankItem(index);
        if (!row)
            return;
        put(row->nickname, 257.4f);
        put(std::to_string(row->level), 455.4f);
        put(text(kRace + row->phyle), 607.2f);
        put(std::to_string(row->fightValue), 767);
    } else if (type_ == kPet) {
        const auto* row = module.getPetRankItem(index);
        if (!row)
            return;
        put(row->nickname, 217.8f);
        // The stars are left out if they can't be created; the other columns don't depend on them.
        if (auto* stars = CCStar::create(row->quality, "equip/X5.png"))
            ui::add(cell, stars, {.at = {382.8f, middle}, .anchor = ui::kMiddle});
        put(std::to_string(row->level), 501.6f);
        put(std::to_string(row->fightValue), 627);
        put(row->ownerName, 772.2f);
    } else if (type_ == kQuiz) {
        const auto* row = module.getDtRankItem(index);
        if (!row)
            return;
        put(row->name, 257.4f);
        put(std::to_string(row->level), 455.4f);
        put(row->title, 607.2f);
        put(std::to_string(row->rightNum), 767);
    }
}

// Asks the query manager for the role or pet behind the row. A quiz row matches neither branch, so
// tapping it does nothing.
void DialogRank::onClickRow(int index)
{
    // The row is looked up now: the lists may have been replaced since it was drawn.
    const auto& module = ranks();
    auto* query = VXGameQueryInfoMgr::getInstence();
    if (type_ == kLevel || type_ == kFightValue) {
        const auto* row = type_ == kLevel ? module.getLevelRankItem(index) : module.getFightValueRankItem(index);
        // The type goes into the request by a plain cast, so kLevel and kFightValue must keep the
        // numbers the protocol gives these two rankings. The row is named by its own position
        // field, not by its index in the table.
        if (row)
            query->reqQueryRankPlayer(static_cast<vx::req_query_rankplayer_TYPE>(type_), row->position, level());
    } else if (type_ == kPet) {
        if (const auto* row = module.getPetRankItem(index))
            query->reqQueryRankPet(row->position, level());
    }
}
