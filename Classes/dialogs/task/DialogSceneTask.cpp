#include "dialogs/task/DialogSceneTask.h"

DialogSceneTask::DialogSceneTask(int level) : DialogSceneComm(level) {}
DialogSceneTask::~DialogSceneTask() = default;

DialogSceneTask* DialogSceneTask::create(int level, int tab)
{
    auto* dialog = engine::make<DialogSceneTask>(level);
    return dialog->initItem(tab) ? dialog : nullptr;
}

bool DialogSceneTask::initItem(int tab)
{
    shownTab_ = tab;
    return initSelf("task/title.png", true, {890, 615});
}

void DialogSceneTask::ClickTab(int) {}
void DialogSceneTask::clickMainNext(int) {}
void DialogSceneTask::ClickFeederList(int) {}
void DialogSceneTask::ClickTaskBtn(int) {}
void DialogSceneTask::ClickGotoDoTask(int) {}
void DialogSceneTask::ClickShowArticleInfo(engine::Node&) {}
void DialogSceneTask::initMainSectionList(int) {}
void DialogSceneTask::initCurSectionSeq() {}
void DialogSceneTask::initMainTaskList() {}
void DialogSceneTask::initTaskDesc(int) {}
void DialogSceneTask::initTaskAward(int) {}
void DialogSceneTask::initFeedList() {}
void DialogSceneTask::initFeedTaskList(int) {}
void DialogSceneTask::addFeederRedNotice(engine::Node&) {}
int DialogSceneTask::rowCount() const
{
    return 0;
}
engine::Size DialogSceneTask::cellSize() const
{
    return {};
}
void DialogSceneTask::fillRow(engine::Node&, int) const {}
