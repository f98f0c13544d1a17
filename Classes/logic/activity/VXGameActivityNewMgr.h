#pragma once

// The seven-day event: days, each with tabs, each with objectives or half-price offers.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Rows.h"
#include "gamebase/Singleton.h"
#include "logic/activity/Objective.h"

namespace vx {
class obj_sevenday;
class rsp_my_seven_day;
} // namespace vx

struct VXGameActivityNewObj : Objective {
    int getShopId() const { return shopId; }
    void setShopId(int id) { shopId = id; }
    bool isHalfPrice() const;

    int shopId = 0;
};

struct VXGameActivityNewGroup {
    int getTabId() const { return tabId; }
    void setTabId(int id) { tabId = id; }
    const std::string& getTabName() const { return tabName; }
    void setTabName(std::string_view name) { tabName = name; }

    int tabId = 0;
    std::string tabName;
    std::vector<VXGameActivityNewObj> objectives; // by sort index
};

struct VXGameActivityNewDay {
    int getDayIndex() const { return dayIndex; }
    void setDayIndex(int index) { dayIndex = index; }

    int dayIndex = 0; // from 1
    std::vector<VXGameActivityNewGroup> groups;
};

class VXGameActivityNewMgr : public Singleton<VXGameActivityNewMgr> {
public:
    enum Event { kChanged = 55 };

    VXGameActivityNewMgr();

    void onReqActivityNew();
    bool isComplete() const { return loaded_; }
    void onReqTakeAward(int activityId);

    // The observers get kChanged after each answer.
    Subscription regObserver(Observer<Event> delegate) { return observers_.add(std::move(delegate)); }
    bool delObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

    // `day` is a day index, `group` and `item` are positions. What is missing is null, 0 or empty, and a pointer is
    // valid until the next answer.
    int getCurDay() const { return currentDay_; }
    int getDayCount() const { return static_cast<int>(days_.size()); }
    const VXGameActivityNewDay* getDayData(int day) const;
    int getGroupCount(int day) const;
    std::string getGroupName(int day, int group) const;
    int getGroupItemCount(int day, int group) const;
    const VXGameActivityNewObj* getActivityObj(int day, int group, int item) const;
    static const VXGameActivityNewGroup* getGroupData(const VXGameActivityNewDay* day, int tabId);
    static const VXGameActivityNewObj* getObjData(const VXGameActivityNewGroup* group, int activityId);

    // The rewards that wait; the last counts only the days that have come.
    static int getGruopHaveAwardCnt(const VXGameActivityNewGroup* group);
    int getDayHaveAwardCnt(int day) const;
    int getAvtivityHaveAwardCnt() const;

    // Whether every reward in front of the first half-price offer is taken.
    static bool isGroupComplete(const VXGameActivityNewGroup* group);
    bool isDayComplete(int day) const;
    bool isGroupShopHalf(int day, int group) const;

private:
    const VXGameActivityNewGroup* groupAt(int day, int group) const;
    void onRspActivityNew(const vx::rsp_my_seven_day& answer);

    bool loaded_ = false;
    int currentDay_ = 0;
    std::vector<VXGameActivityNewDay> days_;
    // Days are only added, and keep their index.
    GrowingRowIndex<std::vector<VXGameActivityNewDay>, int VXGameActivityNewDay::*> dayIndex_{
        days_, &VXGameActivityNewDay::dayIndex};
    ObserverList<Event> observers_;
    Handlers handlers_;
};
