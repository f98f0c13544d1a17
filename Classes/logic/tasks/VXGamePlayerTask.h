#pragma once

// The task module of the role: applies the server's task changes and announces them, and keeps the story's sequence
// table (cached in "task.db"), its sections, and the handed-in tasks that open maps.

#include "gamebase/GamePlayerTask.h"
#include "gamebase/Rows.h"

#include <set>
#include <unordered_map>

namespace gm {
class objMyTaskItem;
class rsp_dbtask;
} // namespace gm

class VXGamePlayerTaskItem : public GamePlayerTaskItem {
public:
    enum Thread { kMain = 1, kFeeder = 2, kDaily = 3, kGang = 5, kDailyTip = 6 };

    void setTaskInfo(const gm::objtask& task) override;

    int getThreadType() const { return threadType_; }
    int getCondition() const { return condition_; }
    // Where the goal lies.
    int getAddrMapId() const { return goal_.mapId; }
    int getAddrNpcId() const { return goal_.npcId; }
    int getAddrPointX() const { return goalX_; }
    int getAddrPointY() const { return goalY_; }
    // Who gives the task.
    int getRecMapId() const { return giver_.mapId; }
    int getRecNpcId() const { return giver_.npcId; }
    // To whom it is handed in.
    int getRspMapId() const { return taker_.mapId; }
    int getRspNpcId() const { return taker_.npcId; }
    int getLimittime() const { return limitTime_; }
    int getBegintime() const { return beginTime_; }
    int getNeedCount() const { return needCount_; }
    // -1 until the server names one.
    int getDailyTaskType() const { return dailyTaskType_; }
    int getDailyLoop() const { return dailyLoop_; }
    int getDailyIndex() const { return dailyIndex_; }
    int getMainSectionId() const { return mainSectionId_; }
    int getMainSectionIndex() const { return mainSectionIndex_; }

    // What handing it in gives: a daily task's own list, else the contents of the reward box.
    std::vector<articleItem> rewards() const;

    // The server wants the role to walk to this task; the main scene clears it when it sets off.
    bool doTrace = false;

private:
    struct Npc {
        int mapId = 0;
        int npcId = 0;
    };

    int threadType_ = 0;
    int condition_ = 0;
    Npc goal_;
    int goalX_ = 0;
    int goalY_ = 0;
    Npc giver_;
    Npc taker_;
    int limitTime_ = 0;
    int beginTime_ = 0;
    int needCount_ = 0;
    int dailyTaskType_ = -1;
    int dailyLoop_ = 0;
    int dailyIndex_ = 0;
    int mainSectionId_ = 0;
    int mainSectionIndex_ = 0;
};

struct VXGamePlayerTaskObjMainSection {
    int sectionId = 0;
    int taskCount = 0;
};

struct VXGameDBTaskItem {
    int taskId = 0;
    int threadType = 0;
    std::string seqName;
    std::string title;
    int seqId = 0;
};

class VXGamePlayerTask : public DataModule<VXGamePlayerTask, GamePlayerTask> {
public:
    // All look-ups give null when there is none.
    VXGamePlayerTaskItem* getTaskItem(int taskId) const;
    VXGamePlayerTaskItem* getTaskItemByIndex(int index) const;
    VXGamePlayerTaskItem* getMainTaskItem() const;
    // The id of the held daily task of that type; -1 when there is none.
    int isHasDailyTaskType(int dailyTaskType) const;

    bool hasMapOverTaskId(int taskId) const { return mapOverTaskIds_.contains(taskId); }

    int getMainSectionCount() const { return static_cast<int>(sections_.size()); }
    const VXGamePlayerTaskObjMainSection* getMainSectoinById(int sectionId) const;
    const VXGamePlayerTaskObjMainSection* getMainSectoinByIndex(int index) const;

    // Loads the sequence table's cache and asks for what has changed.
    void onReqDBTask();
    bool isDBTaskLoaded() const { return sequenceLoaded_; }
    const VXGameDBTaskItem* getDBTaskBySeqId(int seqId) const;
    const VXGameDBTaskItem* getDBTaskByTaskId(int taskId) const;

private:
    void onRespTask(const gm::rsp_mytask& answer) override;
    static int taskIdOf(const std::unique_ptr<GamePlayerTaskItem>& task) { return task->getTaskId(); }
    using Tasks = RowIndex<std::vector<std::unique_ptr<GamePlayerTaskItem>>, decltype(&taskIdOf)>;
    void applyChange(Tasks& tasks, const gm::objMyTaskItem& change);
    static void merge(Tasks& tasks, const gm::objMyTaskItem& change, std::unique_ptr<VXGamePlayerTaskItem> task);
    VXGamePlayerTaskItem* firstTask(const std::function<bool(const VXGamePlayerTaskItem&)>& matches) const;

    void loadDBTask();
    void onRsqDBTask(const gm::rsp_dbtask& answer);
    void sortDBTask();

    std::set<int> mapOverTaskIds_;
    std::vector<VXGamePlayerTaskObjMainSection> sections_;
    bool sequenceLoaded_ = false;
    // In the order of their sequence numbers.
    std::vector<VXGameDBTaskItem> sequence_;
    // Where the first row of each task id stands in it.
    std::unordered_map<int, std::size_t> sequenceOfTask_;
};
