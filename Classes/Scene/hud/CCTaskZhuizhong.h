#pragma once

// The foldable task panel of the HUD. Its task tab lists the role's current tasks with their progress, and a tap walks
// to one; its team tab lists the team's members with head, level and HP, or offers to make or find a team. A second tap
// on the open task tab opens the task journal.

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCScrollViewExt.h"
#include "engine/Layer.h"
#include "gamebase/Observers.h"

#include <memory>

class VXGamePlayerTaskItem;

// One task of the list.
class ZhuizhongItem : public engine::Node {
public:
    static ZhuizhongItem* create(int taskId, engine::Size size, int index, engine::Node* scrollNode);

    int getTaskId() const { return taskId_; }
    void setUnSelect();
    void setClickEnabled(bool enabled) { clickEnabled_ = enabled; }
    bool isClickEnabled() const { return clickEnabled_; }
    void ClickMenuItem();

private:
    void build(const VXGamePlayerTaskItem& task, engine::Node* scrollNode);

    int taskId_ = 0;
    bool clickEnabled_ = true;
    engine::WeakRef<CCMenuClip> tapTarget_;
};

// One member of the team; also used by the instanced-map HUD's team list.
class TeammateItem : public engine::Node {
public:
    // Null when the member is neither the own player nor found in the scene room.
    static TeammateItem* create(int memberIndex, engine::Size size, engine::Node* clipNode);

    int getUserId() const { return userId_; }
    int getPlayerId() const { return playerId_; }
    void ClickKickOut(const engine::Node& button);

private:
    struct Member {
        int sex = 0;
        int race = 0;
        int level = 0;
        int hp = 0;
        int maxHp = 0;
        std::string nickname;
    };
    void build(const Member& member, bool own, engine::Node* clipNode);

    int userId_ = 0;
    int playerId_ = 0;
};

class TaskZhuizhongScrollDelegate : public CCScrollViewExtDelegate {
public:
    explicit TaskZhuizhongScrollDelegate(engine::Node* listNode) : listNode_(listNode) {}

    void scrollViewTouchBegin(CCScrollViewExt&) override;
    void scrollViewTouchMove(CCScrollViewExt&) override;

private:
    engine::WeakRef<engine::Node> listNode_;
};

class CCTaskZhuizhong : public engine::Layer {
public:
    static constexpr int kPanelTag = 7000;
    static constexpr int kArrowMenuTag = 7001;
    static constexpr int kScrollTag = 7002;
    static constexpr int kListTag = 7003;
    static constexpr int kMarkerTag = 7004;
    static constexpr int kTabRowTag = 7005;
    static constexpr int kTouchPriority = -127;

    CCTaskZhuizhong();
    ~CCTaskZhuizhong() override;
    static CCTaskZhuizhong* create();

    void initAllItems();
    void setSelectItem(int taskId, bool force);
    void gotoDoTrace(int taskId);
    void setnHide(bool fold);
    void setOpen();
    void onActiveGuide(int guideValue);

    // Stops following a daily kind.
    void forgetDailyKind() { followedDailyKind_ = -1; }
    int getSelectedTask() const { return selectedTask_; }
    bool isFolded() const { return folded_; }
    bool isTaskTabShown() const { return taskTabShown_; }
    float getTouchHeight() const { return touchHeight_; }
    engine::Node& listContainer() const { return *container_; }

    void ClickTaskBtn();
    void ClickTeamBtn();
    void ClickHideLayer();
    void ClickCreateTeam();
    void ClickMoreTeam();
    void CLickGotoActivity();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    bool init();
    bool refreshItem();
    void buildTabs(engine::Node& panel);
    void buildTeamView();
    void buildTaskView();
    void buildEmptyTaskView();
    void placeContainer();
    std::vector<int> shownTasks() const;
    void fold(bool animated);
    void unfold();

    Subscription teamObserver_;
    bool taskTabShown_ = false;
    bool folded_ = false;
    engine::Ref<engine::Node> panel_;
    engine::Ref<engine::Menu> arrowMenu_;
    engine::Ref<engine::MenuItemToggle> toggle_;
    engine::Ref<CCMenuSimple> tabRow_;
    engine::Ref<engine::Node> container_;
    float touchHeight_ = 0;
    float arrowHeight_ = 0;
    bool foldByProgram_ = false;
    std::unique_ptr<TaskZhuizhongScrollDelegate> scrollDelegate_;
    int selectedTask_ = -1;
    int followedDailyKind_ = -1;
    bool silent_ = true;
};
