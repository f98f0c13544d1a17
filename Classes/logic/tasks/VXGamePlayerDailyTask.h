#pragma once

// The daily-task module of the role. It adds the bonuses of the kinds, and keeps the own figure travelling when the
// kind that it follows moves on to another task.

#include "gamebase/GamePlayerDailyTask.h"

namespace vx {
class rsp_mywelfare;
}

struct VXGamePlayerMyWelFareItem {
    int dailyTaskType = 0;
    std::string desc;
    int boxId = 0; // a random box, when above 0
    int type = 0;  // 1 is a doubled reward
};

class VXGamePlayerDailyTask : public DataModule<VXGamePlayerDailyTask, GamePlayerDailyTask> {
public:
    GamePlayerMyDaily* getMyDailyTaskType(int type) { return findMyDaily(type); }
    // Whether every kind has given all its activity points.
    bool isFinishAllDailyTask() const;

    void onReqMyWelFare();
    bool isWelFareLoaded() const { return welfareLoaded_; }
    // Null when the kind has no bonus.
    const VXGamePlayerMyWelFareItem* getMyWelFareItemByDailyTaskType(int type) const;

private:
    void onMyDailyTaskType(const vx::rsp_mydailytasktype& answer) override;
    void followSelectedKind();
    void onRspMyWelFare(const vx::rsp_mywelfare& answer);

    bool welfareLoaded_ = false;
    std::vector<VXGamePlayerMyWelFareItem> welfare_;
};
