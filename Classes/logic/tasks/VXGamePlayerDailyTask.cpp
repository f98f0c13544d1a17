/*
 * Follows the own figure's chosen kind of daily task from one task to the next, and holds the
 * bonuses of the kinds. Each daily-task answer goes through the base class first and then may
 * redirect the figure. Bonuses are fetched on request, and each answer replaces the whole list.
 */
#include "logic/tasks/VXGamePlayerDailyTask.h"

#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "proto/msg_dailytask.pb.h"

namespace {
const RegisterDataModule<VXGamePlayerDailyTask> kPrototype;
}

bool VXGamePlayerDailyTask::isFinishAllDailyTask() const
{
    // With no records at all this is true.
    return std::ranges::all_of(
        records_, [](const auto& entry) { return entry.second.getActValue() >= entry.second.getAllActValue(); });
}

void VXGamePlayerDailyTask::onMyDailyTaskType(const vx::rsp_mydailytasktype& answer)
{
    GamePlayerDailyTask::onMyDailyTaskType(answer);
    followSelectedKind();
}

void VXGamePlayerDailyTask::followSelectedKind()
{
    auto& figure = screens::ownFigure();
    if (figure.selectedTask() == screens::OwnFigure::kNone || figure.selectedDailyKind() == screens::OwnFigure::kNone)
        return;
    const auto* record = findMyDaily(figure.selectedDailyKind());
    // An unchanged task is left alone, so a repeated answer does not restart the journey. If task
    // 12 is selected and the record now says 13, the figure turns to 13.
    if (!record || record->getTaskId() == figure.selectedTask())
        return;

    // Outside the main scene only the selection changes.
    if (screens::scenes().running() == screens::SceneKind::Main)
        figure.gotoDoTask(record->getTaskId());
    else
        figure.setSelectTask(record->getTaskId());
}

void VXGamePlayerDailyTask::onReqMyWelFare()
{
    handlers_.on(this, &VXGamePlayerDailyTask::onRspMyWelFare);
    send(ownRequest<vx::req_mywelfare>());
}

const VXGamePlayerMyWelFareItem* VXGamePlayerDailyTask::getMyWelFareItemByDailyTaskType(int type) const
{
    return findRow(welfare_, &VXGamePlayerMyWelFareItem::dailyTaskType, type);
}

void VXGamePlayerDailyTask::onRspMyWelFare(const vx::rsp_mywelfare& answer)
{
    handlers_.off<vx::rsp_mywelfare>();
    // Set for an empty answer too, so having no bonuses differs from not having asked.
    welfareLoaded_ = true;
    welfare_.clear();
    for (const auto& bonus : answer.welfares())
        welfare_.push_back({bonus.dailytasktype(), bonus.welfaredesc(), bonus.boxid(), bonus.type()});
}
