/*
 * Applies the server's task changes to the role's list, and keeps a cached table that finds tasks
 * by sequence id or task id. Each change is first built into a task of its own, which feeds the
 * statistics and the tips, and is then merged into the list by its opcode. The indexes are rebuilt
 * once the rows have settled, and observers hear of an answer only after that.
 */
#include "logic/tasks/VXGamePlayerTask.h"

#include "app/bridges/CCUmeng.h"
#include "engine/Log.h"
#include "gamebase/CachedTable.h"
#include "gamebase/GameCommMgr.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/ArticleKinds.h"
#include "proto/msg_task.pb.h"

namespace {

using Task = VXGamePlayerTaskItem;
using Change = gm::objMyTaskItem;

const RegisterDataModule<VXGamePlayerTask> kPrototype;

const CachedTable kSequenceTable({
    .file = "task.db",
    .stampKey = "gm.rsp_dbtask",
    .create = "CREATE TABLE IF NOT EXISTS tTask(   taskId INTEGER PRIMARY KEY,   threadType INTEGER,   seqname TEXT,"
              "   title TEXT,   seqid INTEGER);",
    .select = "SELECT * FROM tTask",
    .replace = "REPLACE INTO tTask(taskId, threadType, seqname, title, seqid) VALUES(?,?,?,?,?)",
});

constexpr TextId kAcceptedTip{52};
constexpr TextId kHandedInTip{53};
constexpr int kAcceptedBanner = 0;
constexpr int kHandedInBanner = 1;

void bindRow(SQLiteQuery& row, const gm::obj_dbtask& task)
{
    // The order is that of the columns in the REPLACE statement; loadDBTask reads them back in the
    // order of the CREATE statement, which is the same.
    row << task.taskid() << task.threadtype() << task.seqname() << task.title() << task.seqid();
}

// Everything but the awards, which only a new task takes.
void update(GamePlayerTaskItem& task, const Change& change)
{
    task.setTaskInfo(change.mytask());
    task.setStatus(change.status());
    task.setOpcode(change.opcode());
    // A change without these two fields keeps what a held task already has.
    if (change.has_finishdesc())
        task.setFinishdesc(change.finishdesc());
    if (change.has_docount())
        task.setDoCount(change.docount());
}

void reportLevel(int taskId)
{
    // Task 1024 is reported as "mtask_1024". Start and finish go out together, since this is
    // called only once the task is over.
    const auto level = fmt::format("mtask_{}", taskId);
    umeng::MobClickCpp::startLevel(level);
    engine::log("umeng::MobClickCpp::startLevel = {}", level);
    umeng::MobClickCpp::finishLevel(level);
    engine::log("umeng::MobClickCpp::finishLevel = {}", level);
}

void report(const Task& task)
{
    const int thread = task.getThreadType();
    if (thread == Task::kMain && task.getStatus() == Task::kOver)
        reportLevel(task.getTaskId());

    // Daily tasks are counted by kind, so the kind is part of the event name; main, feeder and
    // gang tasks have one event for each thread. Other threads send nothing. A main task that is
    // over sends this event as well as its level.
    if (thread == Task::kDaily)
        CCUmeng::event(fmt::format("vxev_task_{}_{}", thread, task.getDailyTaskType()), CCUmeng::playerAttributes());
    else if (thread == Task::kMain || thread == Task::kFeeder || thread == Task::kGang)
        CCUmeng::event(fmt::format("vxev_task_{}", thread), CCUmeng::playerAttributes());
}

void showBanner(int banner, TextId tip, const Task& task)
{
    screens::mainScene().createTaskEffect(banner);
    screens::tip(text(tip) + task.getTaskTitle(), screens::Host::MainScene);
}

void announce(const Task& task)
{
    // Without a main scene there is nothing to draw the banner on, so the whole announcement is
    // skipped.
    if (!screens::mainScene().exists())
        return;
    if (task.getStatus() == Task::kAccepted)
        showBanner(kAcceptedBanner, kAcceptedTip, task);
    if (task.getStatus() != Task::kOver)
        return;

    showBanner(kHandedInBanner, kHandedInTip, task);
    for (const auto& [articleId, count] : task.rewards()) {
        // A reward without a template, with article id 0 or with a count of 0 gets no tip.
        if (const auto* article = findTemplate(articleId); article && articleId != 0 && count != 0)
            GameCommMgr::showGainTip(*article, count);
    }
}

void startGuideOf(int taskId)
{
    // Null means that no guide group belongs to this task, and nothing is shown.
    if (const auto* group = VXGameGuideMgr::getInstence()->isFinishGuideGroup(VXGameGuideMgr::kTaskAccepted, taskId))
        screens::guide().show(group->guideId);
}

} // namespace

void VXGamePlayerTaskItem::setTaskInfo(const gm::objtask& task)
{
    // This runs for new tasks and again for held ones. The fields set without a test take the
    // value of each change; those behind a has_ test keep their old value when the change leaves
    // them out, so an update without a needed count does not reset it.
    GamePlayerTaskItem::setTaskInfo(task);
    threadType_ = task.threadtype();
    condition_ = task.condition();
    goal_ = {task.taskaddr().mapid(), task.taskaddr().npcid()};
    goalX_ = task.taskaddr().pointx();
    goalY_ = task.taskaddr().pointy();
    giver_ = {task.acceptnpc().mapid(), task.acceptnpc().npcid()};
    taker_ = {task.finishnpc().mapid(), task.finishnpc().npcid()};

    if (task.has_limittime())
        limitTime_ = task.limittime();
    if (task.has_begintime())
        beginTime_ = task.begintime();
    if (task.has_needcount())
        needCount_ = task.needcount();
    if (task.has_dailytasktype())
        dailyTaskType_ = task.dailytasktype();
    if (task.has_loop())
        dailyLoop_ = task.loop();
    if (task.has_index())
        dailyIndex_ = task.index();
    if (task.has_mainsectionid())
        mainSectionId_ = task.mainsectionid();
    if (task.has_mainsectionindex())
        mainSectionIndex_ = task.mainsectionindex();
    if (task.has_dotrace())
        doTrace = task.dotrace();
}

std::vector<articleItem> VXGamePlayerTaskItem::rewards() const
{
    // Daily tasks carry their awards in the change itself; the others name an award id, whose
    // fixed box is opened into its items.
    return threadType_ == kDaily ? getAwards() : fixedBoxItems(getAwardId());
}

Task* VXGamePlayerTask::getTaskItem(int taskId) const
{
    // The cast relies on the list holding VXGamePlayerTaskItem objects, which is the type that
    // applyChange creates. A null result stays null.
    return static_cast<Task*>(GamePlayerTask::getTaskItem(taskId));
}

Task* VXGamePlayerTask::getTaskItemByIndex(int index) const
{
    return static_cast<Task*>(GamePlayerTask::getTaskItemByIndex(index));
}

Task* VXGamePlayerTask::getMainTaskItem() const
{
    return firstTask([](const Task& task) { return task.getThreadType() == Task::kMain; });
}

int VXGamePlayerTask::isHasDailyTaskType(int dailyTaskType) const
{
    const auto* found = firstTask([&](const Task& task) {
        return task.getThreadType() == Task::kDaily && task.getDailyTaskType() == dailyTaskType;
    });
    // Gives the task id and not a yes or no: -1 stands for none, so the result must not be tested
    // as a bool.
    return found ? found->getTaskId() : -1;
}

Task* VXGamePlayerTask::firstTask(const std::function<bool(const Task&)>& matches) const
{
    // The walk ends at the first null, which is what an index past the last task has to give.
    for (int index = 0; auto* task = getTaskItemByIndex(index); ++index) {
        if (matches(*task))
            return task;
    }
    return nullptr;
}

const VXGamePlayerTaskObjMainSection* VXGamePlayerTask::getMainSectoinById(int sectionId) const
{
    return findRow(sections_, &VXGamePlayerTaskObjMainSection::sectionId, sectionId);
}

const VXGamePlayerTaskObjMainSection* VXGamePlayerTask::getMainSectoinByIndex(int index) const
{
    return rowAt(sections_, index);
}

void VXGamePlayerTask::onRespTask(const gm::rsp_mytask& answer)
{
    setComplete();
    {
        Tasks tasks(tasks_, &taskIdOf);
        for (const auto& change : answer.tasklist())
            applyChange(tasks, change);
    }
    // Additions and deletions shift the places in the list, so the index is rebuilt once after all
    // changes, and before the observers can look tasks up.
    indexTasks();
    mapOverTaskIds_.insert(answer.mapovertaskid().begin(), answer.mapovertaskid().end());
    for (const auto& section : answer.mainsection())
        sections_.push_back({section.mainsectionid(), section.mainsectioncount()});
    observers_.notify(*this);
}

void VXGamePlayerTask::applyChange(Tasks& tasks, const Change& change)
{
    // Built from the change alone, so even a deletion has a title, status and rewards to report
    // after the held task is gone.
    auto task = std::make_unique<Task>();
    update(*task, change);
    // The awards must be in before announce(), which lists them for a daily task.
    for (const auto& award : change.award())
        task->addAward(award);

    // The server decides through these two flags whether a change is counted and whether it is
    // shown. Both steps must come before merge(), which may take the task over.
    if (change.umeng() == 1)
        report(*task);
    if (change.tiptype() == 1)
        announce(*task);
    merge(tasks, change, std::move(task));
    // Reads the change, because the task has been moved from by now.
    if (change.opcode() == Change::TASKOPCODE_ADD && change.mytask().threadtype() == Task::kFeeder)
        startGuideOf(change.mytask().taskid());
}

void VXGamePlayerTask::merge(Tasks& tasks, const Change& change, std::unique_ptr<Task> task)
{
    // A change other than a deletion updates a held task whatever its opcode, so adding a task
    // twice does not double it. For a task that is not held, only an addition counts: an update
    // for an unknown id is dropped, along with the temporary task.
    if (change.opcode() == Change::TASKOPCODE_DELETE)
        tasks.eraseFirst(task->getTaskId());
    else if (auto* held = tasks.find(task->getTaskId()))
        update(**held, change);
    else if (change.opcode() == Change::TASKOPCODE_ADD)
        tasks.append(std::move(task));
}

void VXGamePlayerTask::onReqDBTask()
{
    // The cached rows can be searched before the answer comes; sequenceLoaded_ stays false until
    // then.
    loadDBTask();
    sequenceLoaded_ = false;
    handlers_.on(this, &VXGamePlayerTask::onRsqDBTask);

    auto request = ownRequest<gm::req_dbtask>();
    request.set_updatetime(kSequenceTable.stamp());
    send(request);
}

const VXGameDBTaskItem* VXGamePlayerTask::getDBTaskBySeqId(int seqId) const
{
    // Needs sequence_ sorted by sequence id. The search stops at the first row not below the
    // wanted id, hence the comparison after it: with the ids 10 and 20, asking for 15 lands on 20
    // and gives null. Among equal ids the first row is found.
    const auto found = std::ranges::lower_bound(sequence_, seqId, {}, &VXGameDBTaskItem::seqId);
    return found != sequence_.end() && found->seqId == seqId ? &*found : nullptr;
}

const VXGameDBTaskItem* VXGamePlayerTask::getDBTaskByTaskId(int taskId) const
{
    // The map gives a place in sequence_, which holds only until the rows are next changed or
    // sorted.
    const auto found = sequenceOfTask_.find(taskId);
    return found == sequenceOfTask_.end() ? nullptr : &sequence_[found->second];
}

void VXGamePlayerTask::loadDBTask()
{
    // Each request loads the table again, and without this the rows would be doubled.
    sequence_.clear();
    kSequenceTable.load([this](const SQLiteResult& row) {
        sequence_.push_back({row.getInt(0), row.getInt(1), row.getString(2), row.getString(3), row.getInt(4)});
    });
    sortDBTask();
}

void VXGamePlayerTask::onRsqDBTask(const gm::rsp_dbtask& answer)
{
    // Set before the early return: an answer without changes also means that the cached rows are
    // current.
    sequenceLoaded_ = true;
    if (!kSequenceTable.merge(answer.updatetime(), answer.tasks(), bindRow))
        return;
    mergeRows(sequence_, &VXGameDBTaskItem::taskId, answer.tasks(), [](const auto& task) {
        return VXGameDBTaskItem{task.taskid(), task.threadtype(), task.seqname(), task.title(), task.seqid()};
    });
    // Merged rows may be new or have another sequence id, so both the order and the places have to
    // be made again.
    sortDBTask();
}

void VXGamePlayerTask::sortDBTask()
{
    // Sorting moves the rows, so the places are recorded afterwards: rows with the sequence ids 30
    // and 10 swap, and the task of the second is then found at 0. The stable sort keeps rows with
    // equal sequence ids in their earlier order.
    std::ranges::stable_sort(sequence_, {}, &VXGameDBTaskItem::seqId);
    sequenceOfTask_.clear();
    for (std::size_t position = 0; position < sequence_.size(); ++position)
        sequenceOfTask_.try_emplace(sequence_[position].taskId, position);
}
