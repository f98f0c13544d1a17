#pragma once

// A role's tasks on the stand-in. Every task is defined in world/tasks/all.txtpb. The main story runs in the order of
// that file, and a new role is offered its first task and every side task.

namespace sandbox {

class Session;

// Gives the role a task that is already accepted; false when it holds it or there is no such task.
bool startTask(Session& session, int taskId);
// Counts one step towards each accepted task of that gm::objtask::TASKTYPE.
void advanceTasks(Session& session, int taskType);

// The role's runs of a kind of daily task. The first uses one up, and is false when none is left.
bool beginDailyRun(Session& session, int dailyType, int taskId);
void endDailyRun(Session& session, int dailyType);

} // namespace sandbox
