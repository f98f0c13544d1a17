#include "server/features/Tasks.h"

#include "gamebase/Rows.h"
#include "proto/msg_task.pb.h"
#include "server/Feature.h"
#include "server/features/Catalogue.h"
#include "server/features/Inventory.h"
#include "server/features/Pets.h"

#include <fmt/format.h>

namespace sandbox {
namespace {

using Task = gm::objMyTaskItem;
using Definition = gm::objtask;

int idOf(const Task& task)
{
    return task.mytask().taskid();
}

bool isOfThread(const Task& task, Definition::TASKTHREADTYPE thread)
{
    return task.mytask().threadtype() == thread;
}

const auto& allTasks(Session& session)
{
    return session.server().table<gm::rsp_mytask>("tasks/all").tasklist();
}

// The task of the main story after that one; the first after none.
const Task* nextMainTask(Session& session, std::optional<int> taskId)
{
    bool passed = !taskId;
    for (const auto& task : allTasks(session)) {
        if (passed && isOfThread(task, Definition::TASKTHREADTYPE_MAIN))
            return &task;
        passed = passed || idOf(task) == taskId;
    }
    return nullptr;
}

Task& add(gm::rsp_mytask& mine, const Task& definition)
{
    auto& task = *mine.add_tasklist() = definition;
    task.set_status(Task::TASKSTATUS_CANACCEPT);
    task.set_opcode(Task::TASKOPCODE_ADD);
    return task;
}

// A role without sections has not begun the story. The story's number 0, its opening, is behind a new role: the
// journal never lists that number, and a current number of 0 means no main task. A daily tip is a pointer to the
// activities rather than a task to take, so it is held from the start.
void beginStory(Session& session, gm::rsp_mytask& mine)
{
    const auto* opening = nextMainTask(session, std::nullopt);
    const auto* first = opening ? nextMainTask(session, idOf(*opening)) : nullptr;
    std::map<int, int> sectionSizes;
    for (const auto& task : allTasks(session)) {
        if (isOfThread(task, Definition::TASKTHREADTYPE_MAIN))
            ++sectionSizes[task.mytask().mainsectionid()];
        if (&task == first || isOfThread(task, Definition::TASKTHREADTYPE_FEEDER))
            add(mine, task);
        if (isOfThread(task, Definition::TASKTHREADTYPE_DAILYTIP))
            add(mine, task).set_status(Task::TASKSTATUS_ACCEPT);
    }
    for (const auto& [id, size] : sectionSizes) {
        auto& section = *mine.add_mainsection();
        section.set_mainsectionid(id);
        section.set_mainsectioncount(size);
    }
}

gm::rsp_mytask& tasksOf(Session& session)
{
    auto& mine = session.role().table<gm::rsp_mytask>("tasks/mine");
    if (mine.mainsection().empty())
        beginStory(session, mine);
    return mine;
}

Task* findTask(Session& session, int taskId)
{
    return findRow(*tasksOf(session).mutable_tasklist(), idOf, taskId);
}

gm::rsp_mytask changeOf(const Task& task, Task::TASKOPCODE opcode, bool announced)
{
    gm::rsp_mytask notice;
    auto& change = *notice.add_tasklist() = task;
    change.set_opcode(opcode);
    change.set_tiptype(announced);
    change.set_umeng(announced);
    return notice;
}

void setProgress(Task& task, int done)
{
    const int needed = task.mytask().needcount();
    task.set_docount(std::min(done, needed));
    task.set_status(done >= needed ? Task::TASKSTATUS_FINISH : Task::TASKSTATUS_ACCEPT);
    if (needed > 0)
        task.set_finishdesc(fmt::format("Progress: {{c #00ff00}}{}/{}{{/c}}", task.docount(), needed));
}

void accept(Session& session, Task& task)
{
    task.set_status(Task::TASKSTATUS_ACCEPT);
    session.send(changeOf(task, Task::TASKOPCODE_ADD, true));
    setProgress(task, 0);
    session.send(changeOf(task, Task::TASKOPCODE_UPDATE, false));
}

void advance(Session& session, Task& task)
{
    setProgress(task, task.docount() + 1);
    session.send(changeOf(task, Task::TASKOPCODE_UPDATE, false));
}

// The first pet's task gives the pet that the player chose, one of two.
constexpr int kPetTask = 4;
constexpr int kOfferedPets[] = {9003, 9002};

void handIn(Session& session, Task task, int petId)
{
    const bool givesPet = idOf(task) == kPetTask;
    if (givesPet && std::ranges::find(kOfferedPets, petId) == std::end(kOfferedPets)) {
        session.tip("Choose a pet first.");
        return;
    }
    const bool daily = isOfThread(task, Definition::TASKTHREADTYPE_DAILY);
    const auto rewards =
        daily ? toArticleItems(task.award()) : boxContents(session.server(), task.mytask().awardarticlesid());
    if (!give(session, rewards))
        return;

    auto& mine = tasksOf(session);
    auto& held = *mine.mutable_tasklist();
    held.erase(std::ranges::find(held, idOf(task), idOf));
    task.set_status(Task::TASKSTATUS_OVER);
    auto notice = changeOf(task, Task::TASKOPCODE_DELETE, true);
    if (isOfThread(task, Definition::TASKTHREADTYPE_MAIN)) {
        mine.add_mapovertaskid(idOf(task));
        notice.add_mapovertaskid(idOf(task));
        if (const auto* next = nextMainTask(session, idOf(task)))
            *notice.add_tasklist() = add(mine, *next);
    }
    session.send(notice);
    if (givesPet)
        givePet(session, petId);
    if (daily)
        endDailyRun(session, task.mytask().dailytasktype());
}

void onOperate(Session& session, const gm::req_task_operate& request)
{
    using Request = gm::req_task_operate;
    auto* task = findTask(session, request.taskid());
    const auto fits = [&](Request::OPERTASK operation, Task::TASKSTATUS status) {
        return task && request.opttask() == operation && task->status() == status;
    };
    const auto* definition = findRow(allTasks(session), idOf, request.taskid());
    const bool daily = definition && isOfThread(*definition, Definition::TASKTHREADTYPE_DAILY);

    if (fits(Request::OPERTASK_ACCEPT, Task::TASKSTATUS_CANACCEPT))
        accept(session, *task);
    else if (fits(Request::OPERTASK_FINISH, Task::TASKSTATUS_ACCEPT))
        advance(session, *task);
    else if (fits(Request::OPERTASK_OVER, Task::TASKSTATUS_FINISH))
        handIn(session, *task, request.petid());
    else if (!daily || request.opttask() != Request::OPERTASK_ACCEPT || !startTask(session, request.taskid()))
        session.tip("That cannot be done now.");
}

void onSequence(Session& session, const gm::req_dbtask& request)
{
    gm::rsp_dbtask table;
    for (const auto& task : allTasks(session)) {
        if (!isOfThread(task, Definition::TASKTHREADTYPE_MAIN))
            continue;
        const auto& definition = task.mytask();
        auto& row = *table.add_tasks();
        row.set_taskid(definition.taskid());
        row.set_threadtype(definition.threadtype());
        row.set_seqname(fmt::format("{}-{}", definition.mainsectionid(), definition.mainsectionindex()));
        row.set_title(definition.title());
        row.set_seqid(table.tasks_size() - 1); // the story is numbered from 0, its opening
    }
    session.sendTable(request, table);
}

const Feature feature([](Server& server) {
    server.on<gm::req_mytask>([](Session& session, const gm::req_mytask&) { session.send(tasksOf(session)); });
    server.on(onSequence);
    server.on(onOperate);
});

} // namespace

bool startTask(Session& session, int taskId)
{
    const auto* definition = findRow(allTasks(session), idOf, taskId);
    if (!definition || findTask(session, taskId))
        return false;
    const bool daily = isOfThread(*definition, Definition::TASKTHREADTYPE_DAILY);
    if (daily && !beginDailyRun(session, definition->mytask().dailytasktype(), taskId))
        return false;
    accept(session, add(tasksOf(session), *definition));
    return true;
}

void advanceTasks(Session& session, int taskType)
{
    for (auto& task : *tasksOf(session).mutable_tasklist()) {
        if (task.status() == Task::TASKSTATUS_ACCEPT && task.mytask().tasktype() == taskType)
            advance(session, task);
    }
}

} // namespace sandbox
