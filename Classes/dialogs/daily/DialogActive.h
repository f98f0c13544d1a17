#pragma once

// The activity list that its script builds. The script draws the activities, their states, rewards and rankings;
// this class gives it what needs the program (joining and travel, buying runs, the daily-task data, whether an
// activity is open, the guide's target) and runs the script's "init" again when what it shows changes.

#include "dialogs/script/DialogByLua.h"
#include "gamebase/Observers.h"

#include <optional>
#include <string>

namespace gm {
class rsp_comm_rank;
}

class DialogActive : public DialogByLua {
public:
    explicit DialogActive(int level) : DialogByLua(level) {}
    ~DialogActive() override;
    // Centred across the screen on top of the main scene's dialogs, on the given tab (1 the daily activities, 2 the
    // events). Null when it cannot be built.
    static DialogActive* open(int level, int tab);

    bool initItem(std::string_view scriptPath) override;
    void setGuideClickPosition() override;
    void setCurActiveId(int activityId) override { activityId_ = activityId; }
    void setName(const char* name) override;
    void setNameSpace(const char* nameSpace) override;
    bool isActiveOpenNow(int activityId) override;
    void gotoLimmitActAddr(int activityId, const char* text = nullptr) override;
    void gotoDailyTaskAddr(int dailyKind, int level, int mapId, int npcId, int travelKind, int condition) override;
    void buyDailyTask(int dailyType) override;
    GamePlayerDailyTask* getDailyTaskData() override;

    int curActiveId() const { return activityId_; }
    bool hasRun() const { return !firstRun_; }
    void onEnterTransitionDidFinish() override;

private:
    bool onRspRank(const gm::rsp_comm_rank& answer);
    bool onRspActivity();
    bool onRspDailyTask();
    void callInit();
    void clearObserver();

    std::optional<std::string> rankNameSpace_;
    std::optional<std::string> rankName_;
    int activityId_ = 0;
    bool firstRun_ = true;
};
