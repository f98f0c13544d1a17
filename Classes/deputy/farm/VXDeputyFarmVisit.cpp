// The visit page: the farms that the player may go to.

#include "deputy/farm/VXDeputyFarm.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "gamebase/GameComm.h"
#include "gamebase/Rows.h"
#include "gamebase/Text.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "proto/msg_family.pb.h"

#include <fmt/format.h>

namespace {

constexpr TextId kFarmLevel{1212};
constexpr TextId kGoThere{1222};
constexpr int kRefreshTag = 551;

// Serves both the first opening of the page and the refresh button. The rows change only when
// refreshVisit receives an answer.
void requestVisits()
{
    VXGameFarmMgr::getInstance()->onReq_visit_list();
}

void addHead(engine::Node& row, int sex, int phyle)
{
    auto* frame = ui::sprite(row, "set/bg_tx.png");
    auto* head = ui::sprite(row, fmt::format("role/role_{}/head.png", GameComm::getHeadBySexAndPhyle(sex, phyle)));
    // Scales the frame to stand 10 higher than the head: a head of 70 in a frame of 100 gives 0.8.
    // A frame without height is left unscaled, which avoids a division by zero.
    if (frame->height() > 0)
        frame->setScale((head->height() + 10) / frame->height());
    frame->setPosition({frame->width() / 2, row.height() / 2});
    head->setPosition(frame->position());
}

} // namespace

void VXDeputyFarm::initVisit()
{
    addTitle("farm/visit.png");
    const float middle = kPanelSize.width / 2;
    auto* frame = ui::panel(content_, "commFrame/main_bg_3_1.png",
                            {.size = {kPanelSize.width - 18, 470}, .at = {middle, 235 + 61}});
    const auto view = frame->size() - ui::Size{2, 2};
    // The table is made without a parent and then hung on the frame. It replaces the house page's
    // table in table_, and its rows come from neighbours_, so a list received earlier can be shown
    // again.
    table_ = ui::table(nullptr, {.size = view,
                                 .rowSize = {view.width, 100},
                                 .priority = kTablePriority,
                                 .count = [this] { return std::ssize(neighbours_); },
                                 .fill = [this](Node& cell, int index) { fillVisitRow(cell, index); }});
    frame->addChild(table_);
    ui::button(content_, {.skin = ui::kBtn4,
                          .picture = "farm/refresh.png",
                          .tag = kRefreshTag,
                          .at = {middle, 32},
                          .priority = kMenuPriority,
                          .sound = ui::Sound::Click,
                          .onTap = [] { requestVisits(); }});

    // The exchange sets the flag and yields its old value, so the first opening sends a request
    // and later ones do not while the flag stays set. After that the refresh button asks for a new
    // list.
    if (!std::exchange(visitsRequested_, true))
        requestVisits();
    requestMessagesOnce();
}

void VXDeputyFarm::refreshVisit(const vx::rsp_visit_list& answer)
{
    // An answer that arrives after the player has changed pages is dropped, because table_ is then
    // not the visit table.
    if (page_ != kVisit)
        return;

    // The answer replaces the whole list. The fields are matched to Neighbour by position, so
    // their order here must follow the struct: swapping the two ids would still compile.
    neighbours_.clear();
    for (const auto& farm : answer.list())
        neighbours_.push_back(
            {farm.userid(), farm.playerid(), farm.sex(), farm.phyle(), farm.familylv(), farm.familyname()});
    table_->reloadData();
    table_->scrollToTop();
}

void VXDeputyFarm::fillVisitRow(Node& cell, int index)
{
    // The index is not checked here. It comes from the table, whose row count is the size of
    // neighbours_.
    const Neighbour& neighbour = neighbours_[index];
    auto* row = ui::panel(cell, "mail/bg_email.png", {.size = {cell.width() - 12, 90}, .at = ui::kCentered});
    addHead(*row, neighbour.sex, neighbour.phyle);
    ui::label(row, neighbour.farmName, {.color = kInk, .at = {98, row->height() - 9}, .anchor = ui::kTopLeft});
    ui::label(row, fmt::format("{}{}", text(kFarmLevel), neighbour.farmLevel),
              {.color = kInk, .at = {98, 24}, .anchor = ui::kBottomLeft});
    // The tap handler keeps the index and not the neighbour, since a refresh clears the list and
    // would leave a reference dangling.
    ui::button(addRowMenu(*row), {.skin = ui::kBtn6.withDisabled("commBtn/btn6_u.png"),
                                  .caption = text(kGoThere),
                                  .fontSize = 33,
                                  .color = kInk,
                                  .tag = index,
                                  .at = {row->width() - 13, row->height() / 2},
                                  .anchor = ui::kRight,
                                  .sound = ui::Sound::Click,
                                  .onTap = [this, index] { clickVisit(index); }});
}

void VXDeputyFarm::clickVisit(int index)
{
    // The row is looked up again at the time of the tap, and an index that no longer has a row
    // does nothing.
    if (const auto* neighbour = rowAt(neighbours_, index))
        goToFarm(neighbour->userId, neighbour->playerId);
}
