/*
 * Builds a dialog with a table of arena fights and fills it from a server answer. create calls
 * initSelf, which lays out the frame and a table that reads records_ through callbacks. Coming on
 * stage, onEnter sends the request, and onRspRecord later refills records_ and reloads the table,
 * which draws its rows through fillCell and recordText. The handler uses table_ with no null
 * check, so initSelf must have succeeded before onEnter runs.
 */
#include "SceneDialog/arena/DialogArenaRecord.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/arena/VXGamePlayerArena.h"
#include "proto/msg_arena.pb.h"

using engine::Size;

namespace {

// The phrases are cut into pieces because the enemy's name, and in two cases a place number,
// stands between them; recordText fixes the order in which they are joined.
constexpr TextId kWonOver{395};
constexpr TextId kLostTo{396};
constexpr TextId kLostSuffix{397};
constexpr TextId kWonPlace{941};
constexpr TextId kFellTo{942};
constexpr TextId kPlaceSuffix{943};
constexpr TextId kWonKept{944};
constexpr TextId kWonKeptSuffix{945};
constexpr TextId kLostKept{946};
constexpr TextId kLostKeptSuffix{947};

constexpr Size kSize{485, 474};
constexpr engine::Color kWonColor{28, 161, 1};
constexpr engine::Color kWonNumber{29, 161, 1};
constexpr engine::Color kLostColor{255, 0, 0};

// The result is mark-up for ui::richText, so the name passes through CCRichText::literal before it
// is set between the colour tags; braces in a name should show as text, not act as tags.
std::string enemy(const ArenaRecord& record)
{
    return "{c #401b00}" + CCRichText::literal(record.enemyName) + "{/c}";
}

} // namespace

DialogArenaRecord* DialogArenaRecord::open(ui::Parent host, int level)
{
    return ui::add(host, create(level), {.at = ui::kCentered});
}

DialogArenaRecord* DialogArenaRecord::create(int level)
{
    if (!findRoleData<VXGamePlayerArena>())
        return nullptr;
    auto* dialog = engine::make<DialogArenaRecord>(level);
    return dialog->initSelf() ? dialog : nullptr;
}

// Picks one of four sentences from win and place, where place 0 selects the wording without a
// number. A loss with place 12 joins kLostTo, the name, kLostSuffix, a comma and kFellTo, then
// ends in 12, kPlaceSuffix and an exclamation mark. The tests with a place come first for wins;
// the last return is left for a loss with place 0.
std::string DialogArenaRecord::recordText(const ArenaRecord& record)
{
    if (record.win && record.place != 0)
        return text(kWonOver) + enemy(record) + text(kWonPlace) + formatText("%d%s!", record.place, text(kPlaceSuffix));
    if (record.win)
        return text(kWonKept) + enemy(record) + text(kWonKeptSuffix) + "!";
    if (record.place != 0)
        return text(kLostTo) + enemy(record) + text(kLostSuffix) + "," + text(kFellTo) +
               formatText("%d%s!", record.place, text(kPlaceSuffix));
    return text(kLostKept) + enemy(record) + text(kLostKeptSuffix) + "!";
}

bool DialogArenaRecord::initSelf()
{
    if (!DialogSetComm::initSelf(kSize, true))
        return false;
    const auto [width, height] = frame().size();
    auto* title =
        ui::panel(frame(), "commFrame/titlebg.png",
                  {.size = {222, 28}, .insets = {20, 8, 20, 8}, .at = {width / 2, height - 20}, .anchor = ui::kTop});
    ui::sprite(title, "arena/challenge_log_n.png", {.at = ui::kCentered});
    auto* line =
        ui::sprite(frame(), "commFrame/line4.png", {.stretch = {270, 0}, .at = {width / 2, title->box().y - 10}});

    // With a frame 474 high the table is about 362 high and a row about 42.6, so eight and a half
    // rows show and the cut one hints at more below. Subtracting the table's height from its
    // position puts its top edge 4 under the line.
    const Size tableSize{width - 20, height * 0.764f};
    table_ = ui::table(frame(), {.size = tableSize,
                                 .rowSize = {tableSize.width, tableSize.height / 8.5f},
                                 .stripes = {.odd = "commFrame/bg_act.png"},
                                 .at = {10, line->box().y - 4 - tableSize.height},
                                 .priority = menuPriority() - 1,
                                 .count = [this] { return static_cast<int>(records_.size()); },
                                 .fill = [this](engine::Node& cell, int index) { fillCell(cell, index); }});
    auto* bottom = ui::panel(
        frame(), "commFrame/bg_bottom.png",
        {.size = {tableSize.width + 15, 47}, .insets = {20, 10, 20, 10}, .at = {width / 2, 12}, .anchor = ui::kBottom});
    ui::sprite(bottom, "commFrame/light2.png",
               {.stretch = {bottom->width(), 0}, .at = {bottom->width() / 2, bottom->height()}});
    return true;
}

// The handler is registered before the request goes out, so it is in place when the answer comes.
// The wait prompt raised here is closed in onRspRecord.
void DialogArenaRecord::onEnter()
{
    DialogSetComm::onEnter();
    ui::showWait();
    registrations().handlers().on(this, &DialogArenaRecord::onRspRecord);
    roleData<VXGamePlayerArena>().onReqArenaContent(vx::req_arena_content::TYPE_RECORD);
}

// Positions run from left to right off the mark's right edge: if that edge is at 46, the arrow and
// the number centre on 60 and the sentence starts at 80. A wider picture thus moves all three.
void DialogArenaRecord::fillCell(engine::Node& cell, int index)
{
    const ArenaRecord& record = records_[index];
    const float middle = cell.height() / 2;
    auto* mark =
        ui::sprite(cell, record.win ? "arena/win.png" : "arena/lose.png", {.at = {6, middle}, .anchor = ui::kLeft});
    const float arrowX = mark->box().right() + 14;
    ui::sprite(cell, record.win ? "comm/up.png" : "comm/dowm.png", {.at = {arrowX, middle + 6}, .scale = 1.2f});
    // Green and red read on the stripes by a dark shadow; the enemy's dark name needs none.
    ui::label(cell, std::to_string(record.place),
              {.size = 16,
               .color = record.win ? kWonNumber : kLostColor,
               .shadow = true,
               .at = {arrowX, middle - 8},
               .anchor = ui::kMiddle});
    ui::richText(cell, recordText(record),
                 {.size = 22,
                  .color = record.win ? kWonColor : kLostColor,
                  .box = {kSize.width * 0.837f, 0},
                  .shadow = true,
                  .at = {arrowX + 8 + 12, middle},
                  .anchor = ui::kLeft});
}

void DialogArenaRecord::onRspRecord(const vx::rsp_arena_record& answer)
{
    // This comes before the test for an empty answer, which would otherwise leave the wait prompt
    // up. An empty answer then leaves records_ and the table as they were.
    ui::closeWait();
    if (answer.records_size() == 0)
        return;
    // Each answer is the whole list, so it replaces what an earlier visit showed.
    records_.clear();
    // The name is limited to kMaxNameBytes and copied into a string of its own, so the rows don't
    // depend on the answer once this handler returns.
    for (const auto& record : answer.records())
        records_.push_back(
            {record.win(), record.place(), std::string(wholeCharacters(record.enemyname(), kMaxNameBytes))});
    // The records are read from the top, whatever their number.
    table_->reloadDataKeepingTop();
}
