#include "gamebase/GamePlayerTask.h"

#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_task.pb.h"

namespace {

using Operation = gm::req_task_operate;

Operation operation(int taskId, Operation::OPERTASK what)
{
    auto request = ownRequest<Operation>();
    request.set_taskid(taskId);
    request.set_opttask(what);
    request.set_reqtime(GameComm::getCurServerTime());
    return request;
}

} // namespace

void GamePlayerTaskItem::setTaskInfo(const gm::objtask& task)
{
    taskId_ = task.taskid();
    taskType_ = task.tasktype();
    title_ = task.title();
    desc_ = task.desc();
    awardId_ = task.awardarticlesid();
}

void GamePlayerTaskItem::addAward(const gm::obj_taskaward& award)
{
    awards_.push_back({award.articlesid(), award.count()});
}

bool GamePlayerTask::initDefaultValue()
{
    handlers_.on(this, &GamePlayerTask::onRespTask);
    send(ownRequest<gm::req_mytask>());
    return true;
}

bool GamePlayerTask::receiveTask(int taskId)
{
    return send(operation(taskId, Operation::OPERTASK_ACCEPT));
}

bool GamePlayerTask::overTask(int taskId, int petId)
{
    auto request = operation(taskId, Operation::OPERTASK_OVER);
    if (petId >= 0)
        request.set_petid(petId);
    return send(request);
}

bool GamePlayerTask::finishTask(int taskId)
{
    return send(operation(taskId, Operation::OPERTASK_FINISH));
}

int GamePlayerTask::getTaskIndex(int taskId) const
{
    if (const auto found = positions_.find(taskId); found != positions_.end()) {
        if (const auto* held = ownedBy(rowAt(tasks_, static_cast<int>(found->second)));
            held && held->getTaskId() == taskId)
            return static_cast<int>(found->second);
    } else if (tasks_.size() == indexedCount_) {
        return -1;
    }
    const auto* held = findRow(tasks_, &GamePlayerTaskItem::getTaskId, taskId);
    return held ? static_cast<int>(held - tasks_.data()) : -1;
}

void GamePlayerTask::indexTasks()
{
    positions_.clear();
    for (std::size_t position = 0; position < tasks_.size(); ++position) {
        if (tasks_[position])
            positions_.try_emplace(tasks_[position]->getTaskId(), position);
    }
    indexedCount_ = tasks_.size();
}

GamePlayerTaskItem* GamePlayerTask::getTaskItem(int taskId) const
{
    return getTaskItemByIndex(getTaskIndex(taskId));
}

GamePlayerTaskItem* GamePlayerTask::getTaskItemByIndex(int index) const
{
    return ownedBy(rowAt(tasks_, index));
}

void GamePlayerTask::earseTaskItem(int taskId)
{
    if (const int index = getTaskIndex(taskId); index >= 0) {
        tasks_.erase(tasks_.begin() + index);
        indexTasks();
    }
}
