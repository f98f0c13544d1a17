#pragma once

// The role's current tasks, and the three things that the client can ask for on one. The role's module is always a
// VXGamePlayerTask, which applies the answers.

#include "gamebase/Articles.h"
#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace gm {
class obj_taskaward;
class objtask;
class rsp_mytask;
} // namespace gm

using GamePlayerObjTaskAward = articleItem;

class GamePlayerTaskItem {
public:
    enum Status { kCanAccept, kAccepted, kFinished, kOver };

    virtual ~GamePlayerTaskItem() = default;

    virtual void setTaskInfo(const gm::objtask& task);

    int getStatus() const { return status_; }
    void setStatus(int status) { status_ = status; }
    int getOpcode() const { return opcode_; }
    void setOpcode(int opcode) { opcode_ = opcode; }
    // How far the task is, in rich-text mark-up.
    const std::string& getFinishdesc() const { return finishDesc_; }
    void setFinishdesc(std::string_view text) { finishDesc_ = text; }
    int getDoCount() const { return doCount_; }
    void setDoCount(int count) { doCount_ = count; }

    int getTaskId() const { return taskId_; }
    // A gm::objtask::TASKTYPE.
    int getTaskType() const { return taskType_; }
    const std::string& getTaskTitle() const { return title_; }
    const std::string& getTaskDesc() const { return desc_; }
    // The article id of the reward box.
    int getAwardId() const { return awardId_; }

    // The task's own list, which a daily task has in place of a box.
    const std::vector<GamePlayerObjTaskAward>& getAwards() const { return awards_; }
    void addAward(const gm::obj_taskaward& award);

private:
    int status_ = kCanAccept;
    int opcode_ = 0;
    std::string finishDesc_;
    int taskId_ = 0;
    int taskType_ = 0;
    std::string title_;
    std::string desc_;
    int awardId_ = 0;
    int doCount_ = 0;
    std::vector<GamePlayerObjTaskAward> awards_;
};

class GamePlayerTask : public GamePlayerData {
public:
    static constexpr std::string_view kTypeName = "DATA_TASK";
    static constexpr int kNoPet = -1;

    bool initDefaultValue() override;

    // These change nothing here: the server reports the outcome. False when there is no connection.
    bool receiveTask(int taskId);
    bool overTask(int taskId, int petId = kNoPet);
    bool finishTask(int taskId);

    int getTaskCount() const { return static_cast<int>(tasks_.size()); }
    bool isExist(int taskId) const { return getTaskItem(taskId) != nullptr; }
    // -1 when the task is not held.
    int getTaskIndex(int taskId) const;
    // Null when there is none. Valid until the server deletes that task.
    GamePlayerTaskItem* getTaskItem(int taskId) const;
    GamePlayerTaskItem* getTaskItemByIndex(int index) const;
    void earseTaskItem(int taskId);

    // The observers get the module after each answer.
    Subscription appendObserver(Observer<GamePlayerTask> delegate) { return observers_.add(std::move(delegate)); }
    bool removeObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

protected:
    virtual void onRespTask(const gm::rsp_mytask& answer) = 0;
    // To be called once the list has changed, so that look-ups by id need no scan: screens look up a task for each
    // row of a list that the server sends.
    void indexTasks();

    std::vector<std::unique_ptr<GamePlayerTaskItem>> tasks_;
    ObserverList<GamePlayerTask> observers_;
    Handlers handlers_;

private:
    // Where each id stood when the list was indexed. A position is checked against the list before it is used; that
    // an id is missing holds only while the list has its indexed length, as rows are added only at its end.
    std::unordered_map<int, std::size_t> positions_;
    std::size_t indexedCount_ = 0;
};
