#pragma once

// The task journal. Its main-story tab shows the main line in numbered sections, a section's tasks in a grid of three
// columns with the current one marked, and under it the current task's description, awards and a button that walks to
// it. Its feeder tab lists the side tasks grouped by region, with one group for the gang's tasks.

#include "ControlExt/CCMenuExt.h"
#include "dialogs/DialogSceneComm.h"

class DialogSceneTask : public DialogSceneComm {
public:
    // Tags on the content layer.
    static constexpr int kLeftTag = 21000;
    static constexpr int kSectionPictureTag = 21001;
    static constexpr int kSectionHeaderTag = 21002;
    static constexpr int kHeaderMenuTag = 21003;
    static constexpr int kPreviousTag = 21004;
    static constexpr int kNextTag = 21005;
    static constexpr int kCounterTag = 21006;
    static constexpr int kGridTag = 22000;
    static constexpr int kDescTag = 23000;
    static constexpr int kAwardTag = 24000;
    static constexpr int kNoMainTaskTag = 25000;
    static constexpr int kNoFeederTag = 26000;
    static constexpr int kFeederRedTag = 90015;
    static constexpr int kMainTab = 0;
    static constexpr int kFeederTab = 1;

    explicit DialogSceneTask(int level);
    ~DialogSceneTask() override;
    // Null when the frame cannot be made.
    static DialogSceneTask* create(int level, int tab);
    // On top of the main scene's dialogs.
    static DialogSceneTask* open(int level, int tab);
    virtual bool initItem(int tab);

    int getShownTab() const { return shownTab_; }
    int getShownSection() const { return shownSection_; }
    int getCurrentSection() const { return currentSection_; }
    int getCurrentSeq() const { return currentSeq_; }
    int getCurrentMainTask() const { return currentMainTask_; }
    int getFirstSeq() const { return firstSeq_; }
    int getLastSeq() const { return lastSeq_; }

    void ClickTab(int tab);
    void clickMainNext(int direction);
    void ClickFeederList(int group);
    void ClickTaskBtn(int taskId);
    void ClickGotoDoTask(int taskId);
    void ClickShowArticleInfo(engine::Node& button);

    void initMainSectionList(int section);
    void initCurSectionSeq();
    void initMainTaskList();
    void initTaskDesc(int taskId);
    void initTaskAward(int taskId);
    void initFeedList();
    void initFeedTaskList(int group);
    void addFeederRedNotice(engine::Node& node);

    // The grid's table: its rows, the size of a cell, and what a row shows.
    int rowCount() const;
    engine::Size cellSize() const;
    void fillRow(engine::Node& cell, int row) const;

private:
    bool onTaskRsp();
    // The story tab, built again.
    void showMainStory();
    void findCurrentMainTask();
    void buildPanels();
    void buildTabs();
    engine::Node& contentChild(int tag) const;
    int sectionCount() const;

    bool firstActivation_ = true;
    int shownTab_ = -1;
    int shownSection_ = -1;
    int firstSeq_ = 0;
    int lastSeq_ = 0;
    int currentSection_ = 0;
    int currentSeq_ = 0;
    int currentMainTask_ = 0;
    engine::Ref<CCMenuSimple> tabMenu_;
};
