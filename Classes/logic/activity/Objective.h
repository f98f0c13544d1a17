#pragma once

// A goal of an event, with its progress and a reward box: what the seven-day event and the festival both list.

#include <string>
#include <string_view>

struct Objective {
    enum Status { kOpen = 1, kReached = 2, kTaken = 3 };

    int getActivityId() const { return activityId; }
    void setActivityId(int id) { activityId = id; }
    int getStatus() const { return status; }
    void setStatus(int value) { status = value; }
    const std::string& getDesc() const { return desc; }
    void setDesc(std::string_view text) { desc = text; }
    // The article id of a fixed box.
    int getAward() const { return award; }
    void setAward(int boxId) { award = boxId; }
    int getDoCount() const { return doCount; }
    void setDoCount(int count) { doCount = count; }
    int getNeedCount() const { return needCount; }
    void setNeedCount(int count) { needCount = count; }
    // Waiting rewards come first, then open goals, then the rest.
    int getSortIndex() const { return status == kReached ? 0 : status == kOpen ? 1 : 2; }

    int activityId = 0;
    int status = 0;
    std::string desc;
    int award = 0;
    int doCount = 0;
    int needCount = 0;
};
