// The house page: the farm's name and numbers, its lands, and its message board.

#include "deputy/farm/VXDeputyFarm.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "engine/ProgressBar.h"
#include "gamebase/Text.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "proto/msg_family.pb.h"

#include <fmt/format.h>

namespace {

constexpr TextId kLeave{140};
constexpr TextId kFarmLevel{1212};
constexpr TextId kUpkeep{1216};
constexpr TextId kExpand{1217};
constexpr TextId kGoHome{1218};
constexpr TextId kEvents{1219};

// These tags let a rebuild find and remove what an earlier call put on content_. The experience
// text and the farm name sit inside the bar and the name plate, so they go when their parents are
// removed.
constexpr int kLevelTag = 576;
constexpr int kExpBarTag = 577;
constexpr int kExpTextTag = 578;
constexpr int kUpkeepTag = 579;
constexpr int kExitMenuTag = 580;
constexpr int kLandRowsTag = 581;
constexpr int kNamePlateTag = 582;
constexpr int kFarmNameTag = 583;

constexpr float kLeftMargin = 40;

struct LandRow {
    farm::LandType type;
    TextId name;
    int buttonTag;
};
// The order here is the order of the rows on the page, from top to bottom. The last number is the
// tag of that row's expand button.
constexpr LandRow kLandRows[] = {{farm::kPlot, {1213}, 556}, {farm::kPond, {1214}, 557}, {farm::kPen, {1215}, 558}};

} // namespace

void VXDeputyFarm::initHouse()
{
    // Both calls are also made by reinitHouse, so each clears or keeps its own earlier nodes
    // instead of relying on an empty page.
    initWords();
    initPlaceLeave();

    auto* board = ui::panel(content_, "commFrame/1.png",
                            {.size = {kPanelSize.width - 18, 161}, .at = {kPanelSize.width / 2, 90.5f}});
    ui::label(content_, text(kEvents), {.size = 24, .color = kInk, .at = {12, 181}, .anchor = ui::kBottomLeft});
    // The table holds no texts of its own: its callbacks read eventTexts_ whenever they run, and a
    // row is as tall as its finished text. So table_ has to be set before initEventTable, which
    // fills that list and reloads the table.
    table_ = ui::table(board, {.size = board->size() - ui::Size{0, 6},
                               .priority = kTablePriority,
                               .count = [this] { return std::ssize(eventTexts_); },
                               .fill =
                                   [this](Node& cell, int index) {
                                       ui::add(cell, getEventText(index), {.at = {18, 0}});
                                   },
                               .sizeOf = [this](int index) { return getEventText(index)->size(); }});
    initEventTable();
    requestMessagesOnce();
}

void VXDeputyFarm::initWords()
{
    for (const int tag : {kNamePlateTag, kLevelTag, kExpBarTag, kUpkeepTag})
        content_->removeChildByTag(tag);

    const auto& farm = *VXGameFarmMgr::getInstance();
    const float middle = kPanelSize.width / 2;
    auto* title = ui::sprite(content_, "farm/titleBg.png",
                             {.tag = kNamePlateTag, .at = {middle, kPanelSize.height - 15}, .anchor = ui::kTop});
    ui::label(title, farm.getfamilyname(), {.size = 24, .color = kInk, .tag = kFarmNameTag, .at = ui::kCentered});
    ui::label(content_, fmt::format("{}{}", text(kFarmLevel), farm.getfamilylv()),
              {.size = 24, .color = kInk, .tag = kLevelTag, .at = {kLeftMargin, 487}, .anchor = ui::kBottomLeft});

    const int exp = farm.getfamilyexp();
    const int upExp = farm.getfamilyupexp();
    // A next-level amount of 0 gives an empty bar instead of a division by zero. The cast comes
    // before the multiplication, so the product is a float and fractions survive: 150 of 600 gives
    // 25.
    const float percent = upExp > 0 ? static_cast<float>(exp) * 100 / static_cast<float>(upExp) : 0;
    auto* groove = ui::sprite(content_, "farm/expBg.png", {.tag = kExpBarTag, .at = {middle, 466}});
    ui::add(groove, engine::ProgressBar::create("farm/exp.png", percent), {.at = ui::kCentered});
    ui::label(groove, fmt::format("{} / {}", exp, upExp),
              {.size = 24, .color = {60, 27, 0}, .tag = kExpTextTag, .at = ui::centered({0, -2})});

    // The bright green upkeep reads by its dark shadow on the panel of the page's brown texts.
    ui::label(
        content_,
        fmt::format("{} {}/{}", text(kUpkeep), farm.getmaintain(), VXGameFarmConfMgr::getInstance()->getMaxMaintain()),
        {.color = {31, 190, 0},
         .shadow = true,
         .tag = kUpkeepTag,
         .at = {kLeftMargin, 290},
         .anchor = ui::kBottomLeft});
}

// Builds the exit button once but the land rows anew on each call, since the counts and the right
// to expand can change while the page is open.
void VXDeputyFarm::initPlaceLeave()
{
    const auto& farm = *VXGameFarmMgr::getInstance();
    // The caption is chosen when the button is built: a visitor is offered the way home, the owner
    // the way out.
    if (!content_->childByTag(kExitMenuTag)) {
        ui::button(ui::menu(content_, {.tag = kExitMenuTag, .priority = kMenuPriority}),
                   {.skin = ui::kBtn6,
                    .caption = text(farm.getisOther() ? kGoHome : kLeave),
                    .fontSize = 33,
                    .color = kInk,
                    .tag = exitButtonTag(),
                    .at = {kPanelSize.width / 2, 244},
                    .sound = ui::Sound::None,
                    .onTap = [this] { clickExitBtn(); }});
    }

    // The labels and the menu of expand buttons hang on one node, so removing it clears all rows
    // at once.
    content_->removeChildByTag(kLandRowsTag);
    auto* rows = ui::node(content_, {.tag = kLandRowsTag});
    auto* menu = ui::menu(rows, {.priority = kMenuPriority});
    float y = 413;
    for (const LandRow& row : kLandRows) {
        const int open = farm.getLandInfoOpenCntByType(row.type);
        const auto* label =
            ui::label(rows, fmt::format("{} {}/{}", text(row.name), farm.getLandInfoFreeCntByType(row.type), open),
                      {.color = kInk, .at = {kLeftMargin, y}, .anchor = ui::kBottomLeft});
        // Only the owner can expand, and only while some land of the type is still closed: 4 open
        // of 6 shows the button, 6 of 6 does not.
        if (!farm.getisOther() && open < farm.getLandInfoTotalCntByType(row.type)) {
            ui::button(menu, {.skin = ui::kBtn9,
                              .size = {85, 42},
                              .caption = text(kExpand),
                              .fontSize = 24,
                              .color = kInk,
                              .tag = row.buttonTag,
                              .at = {315, y + label->height() / 2},
                              .sound = ui::Sound::Click,
                              .onTap = [type = row.type] { VXGameFarmMgr::getInstance()->expandPlace(type); }});
        }
        // Each row starts its own height plus 20 below the last. With labels 24 high the rows lie
        // at 413, 369 and 325.
        y -= label->height() + 20;
    }
}

void VXDeputyFarm::reinitHouse(const vx::rsp_family& state)
{
    // Without a panel there is nothing to update, so the whole window is built instead.
    if (!panel_)
        return initDeputy();
    // The pages share content_, so house nodes must not be added while another page is shown.
    if (page_ != kHouse)
        return;

    // The message only tells which parts to redraw. The values come from VXGameFarmMgr, which must
    // therefore hold the new state before this call.
    if (state.has_familystate() || state.has_familyname() || state.has_familylv() || state.has_familyexp() ||
        state.has_familyupexp() || state.has_maintain())
        initWords();
    if (!state.landinfo().empty())
        initPlaceLeave();
}

void VXDeputyFarm::initEventTable()
{
    // table_ belongs to whichever page was built last, so a reload from here on another page would
    // hit the wrong table. initHouse also needs panel_ and page_ set beforehand, or its messages
    // stay unloaded.
    if (!panel_ || page_ != kHouse)
        return;

    // The texts are made without a parent so that the table can measure them before a cell shows
    // them. The box leaves room for the cell's offset of 18: on a panel 400 wide the board is 382,
    // and 18 + 364 ends at its edge.
    eventTexts_.clear();
    for (const auto& event : VXGameFarmMgr::getInstance()->getFarmEvent())
        eventTexts_.emplace_back(
            ui::richText(nullptr, event.text, {.color = kSoftInk, .box = {kPanelSize.width - 36, 0}}));

    // The reload comes first because the content height below depends on the new rows. Content
    // taller than the table is moved to its lower end, and shorter content starts at the top.
    table_->reloadData();
    // The newest message is the last.
    if (table_->contentSize().height > table_->height())
        table_->setContentOffset({0, 0});
    else
        table_->scrollToTop();
}
