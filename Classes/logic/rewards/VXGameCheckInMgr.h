#pragma once

// The check-in calendar, whose days count from 0, and the score that runs of checked days earn.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

#include <optional>
#include <vector>

namespace vx {
class rsp_checkin;
class rsp_mycheckin;
} // namespace vx

class VXGameCheckInMgr : public Singleton<VXGameCheckInMgr> {
public:
    static constexpr int kChecked = 1;
    static constexpr int kNoDay = -1;

    void initDefaultData();
    bool isComplete() const { return loaded_; }
    void reqMyCheckIn();
    // The caller shows the wait dialog; the answer closes it.
    void reqCheckIn(int day);

    int getCheckInDayCount() const { return dayCount_; }
    int getTodayIndex() const { return today_; }
    // 0 outside the calendar.
    int getStatusByDayId(int day) const;
    bool hasSomethingToDo() const;

    int getCurScore() const { return calculateScore(kNoDay); }
    // The score if that earlier day were made up for, and what that would add.
    int calculateScore(int madeUpDay) const;
    int getIncreaseScore(int day) const { return calculateScore(day) - getCurScore(); }

    // The observers get the manager after each successful check-in.
    Subscription regObserver(Observer<VXGameCheckInMgr> delegate) { return observers_.add(std::move(delegate)); }
    bool delObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    const std::vector<int>& states() const;
    void onRspMyCheckIn(const vx::rsp_mycheckin& answer);
    void onRspCheckIn(const vx::rsp_checkin& answer);

    bool loaded_ = false;
    int dayCount_ = 0;
    int today_ = 0;
    // Sized by the first calendar, however many days a later one has.
    std::optional<std::vector<int>> states_;
    ObserverList<VXGameCheckInMgr> observers_;
    Handlers handlers_;
};
