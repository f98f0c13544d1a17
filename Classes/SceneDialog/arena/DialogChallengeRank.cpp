/*
 * Shows the arena ranking as a table under a row of column titles, with the role's own place along
 * the bottom. initSelf builds the layout and ties the table to members_; onEnter asks for the
 * ranking, and onRspRankData rebuilds members_ and reloads. The own place is read from the role's
 * data during initSelf, not from the answer, so a new ranking doesn't change that label.
 */
#include "SceneDialog/arena/DialogChallengeRank.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "proto/msg_arena.pb.h"

#include <cstdint>

using engine::Size;

namespace {

constexpr TextId kOwnPlace{407};
constexpr Size kSize{473, 465};
constexpr Size kHeaderSize{468, 36};
constexpr Size kCellSize{476, 41};
// This must agree with the coloured cases in rowColor and with the numbered rank pictures, since
// fillCell uses it to choose both the picture and the shadow.
constexpr int kMedals = 3;

} // namespace

DialogChallengeRank* DialogChallengeRank::open(ui::Parent host, int level)
{
    return ui::add(host, create(level), {.at = ui::kCentered});
}

// Returns null when the role has no arena data or the layout fails. The first check matters later
// too, as onEnter uses roleData<VXGamePlayerArena>() without testing it.
DialogChallengeRank* DialogChallengeRank::create(int level)
{
    if (!findRoleData<VXGamePlayerArena>())
        return nullptr;
    auto* dialog = engine::make<DialogChallengeRank>(level);
    return dialog->initSelf() ? dialog : nullptr;
}

// The index counts from 0, so the first three places get their own colours and every other value
// falls to brown.
engine::Color DialogChallengeRank::rowColor(int index)
{
    switch (index) {
    case 0:
        return {255, 0, 0};
    case 1:
        return {248, 250, 19};
    case 2:
        return {9, 169, 0};
    default:
        return {96, 65, 29};
    }
}

bool DialogChallengeRank::initSelf()
{
    if (!DialogSetComm::initSelf(kSize, true))
        return false;
    closeOnTouchOutside(frame());
    const auto [width, height] = frame().size();
    auto* title =
        ui::panel(frame(), "commFrame/titlebg.png",
                  {.size = {277, 28}, .insets = {20, 8, 20, 8}, .at = {width / 2, height - 20}, .anchor = ui::kTop});
    ui::sprite(title, "arena/title_rank.png", {.at = ui::kCentered});

    // This is the header's middle: 8 below the title, then half the header's 36, which is 18. The
    // table below subtracts the same 18 and its own 321, so its top edge meets the header's lower
    // edge.
    const float headerY = title->box().y - 8 - kHeaderSize.height / 2;
    ui::header(frame(), {.size = kHeaderSize,
                         .columns = {{.x = 50, .picture = "achieve/title9.png"},
                                     {.x = 190, .picture = "achieve/title23.png"},
                                     {.x = 299, .picture = "achieve/title21.png"},
                                     {.x = 410, .picture = "achieve/title25.png"}},
                         .dividers = {110, 250, 350},
                         .at = {width / 2, headerY}});
    // Centres a strip of the header's width in the frame: a frame 473 wide gives 2.5. The table
    // takes its left edge from here to line up with the header.
    const float left = (width - kHeaderSize.width) / 2;
    // The callbacks read members_ at the time of the call, so new data needs a reload but no new
    // table. At 41 a row, 321 shows seven full rows and most of an eighth.
    table_ = ui::table(frame(), {.size = {kHeaderSize.width, 321},
                                 .rowSize = kCellSize,
                                 .stripes = {.odd = "commFrame/bg_act.png"},
                                 .at = {left, headerY - kHeaderSize.height / 2 - 321},
                                 .priority = menuPriority() - 1,
                                 .count = [this] { return static_cast<int>(members_.size()); },
                                 .fill = [this](engine::Node& cell, int index) { fillCell(cell, index); }});

    auto* bottom = ui::panel(frame(), "commFrame/bg_bottom.png",
                             {.size = {kHeaderSize.width + 10, 50},
                              .insets = {20, 10, 20, 10},
                              .at = {width / 2, 10},
                              .anchor = ui::kBottom});
    ui::sprite(bottom, "commFrame/light2.png",
               {.stretch = {bottom->width(), 0}, .at = {bottom->width() / 2, bottom->height()}});
    // One is added to the stored place, so 0 is shown as 1, in step with the rows, which print
    // index + 1.
    ui::label(bottom, formatText("%s%d", text(kOwnPlace), std::int64_t{ownRole().getArenaData().place} + 1),
              {.size = 22, .shadow = true, .at = {20, 25}, .anchor = ui::kLeft});
    return true;
}

// The base class enters first, then the handler is registered ahead of the request so that the
// answer finds it. The wait prompt stays until onRspRankData closes it.
void DialogChallengeRank::onEnter()
{
    DialogSetComm::onEnter();
    ui::showWait();
    registrations().handlers().on(this, &DialogChallengeRank::onRspRankData);
    roleData<VXGamePlayerArena>().onReqArenaContent(vx::req_arena_content::TYPE_RANK);
}

// The place shown is the row's position in members_, not a field of the member, so the order of
// the answer decides it. Row 0 draws rank1.png, while row 3 is the first to draw a plain number,
// 4.
void DialogChallengeRank::fillCell(engine::Node& cell, int index)
{
    const VXArenaMember& member = members_[index];
    const engine::Color color = rowColor(index);
    // The medal rows' red, yellow and green carry a dark shadow over the stripes that the brown rows share.
    const bool light = index < kMedals;
    const float middle = cell.height() / 2;
    if (index < kMedals)
        ui::sprite(cell, formatText("commFrame/rank%d.png", index + 1), {.at = {50, middle}});
    else
        ui::label(cell, std::to_string(index + 1),
                  {.size = 24, .color = color, .at = {50, middle}, .anchor = ui::kMiddle});
    // These positions are set apart from the header's columns: the name centres on 177, the win
    // count on 286, and the fight value starts at 389. Moving a column title in initSelf therefore
    // means moving its values here as well.
    const float nameX = 177;
    ui::label(cell, member.nickname,
              {.size = 20, .color = color, .shadow = light, .at = {nameX, middle}, .anchor = ui::kMiddle});
    const float winX = nameX + 109;
    ui::label(cell, std::to_string(member.winCount),
              {.size = 22, .color = color, .shadow = light, .at = {winX, middle}, .anchor = ui::kMiddle});
    ui::label(cell, std::to_string(member.fightValue),
              {.size = 22, .color = color, .shadow = light, .at = {winX + 103, middle}, .anchor = ui::kLeft});
}

void DialogChallengeRank::onRspRankData(const vx::rsp_arena_rank& answer)
{
    // An answer without members still goes through the clear and the reload, so it leaves an empty
    // table, unlike the record dialog, which keeps its old rows.
    ui::closeWait();
    // Each answer is the whole ranking, so it replaces what an earlier visit showed.
    members_.clear();
    for (const auto& member : answer.members())
        members_.emplace_back(member);
    // The reload comes after the loop because fillCell indexes members_ directly, and the row
    // count must match the new list.
    table_->reloadData();
}
