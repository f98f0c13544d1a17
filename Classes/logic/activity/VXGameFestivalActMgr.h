#pragma once

// The festival: its description, its objectives, and how often the role has used each of its recipes. The recipes
// themselves are those of operation activity kRecipeActivity, kept by VXGameOpreationActivityMgr.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"
#include "logic/activity/Objective.h"

struct VXGameOptSynthesisObj;
namespace vx {
class obj_festival;
class rsp_festival_synthesis;
class rsp_my_festival;
} // namespace vx

using VXGameFestivalObj = Objective;

struct VXGameFestivalSynInfo {
    int getSynthesisId() const { return synthesisId; }
    void setSynthesisId(int id) { synthesisId = id; }
    int getCount() const { return count; }
    void setCount(int uses) { count = uses; }

    int synthesisId = 0;
    int count = 0;
};

class VXGameFestivalActMgr : public Singleton<VXGameFestivalActMgr> {
public:
    static constexpr int kRecipeActivity = 5021;
    enum Event { kChanged = 55, kExchanged = 56 };

    VXGameFestivalActMgr();

    void onReqMyFestival();
    bool isFestivalActComplete() const;
    void onReqFestivalAward(int activityId);
    void onReqFestivalSyn(int synthesisId, int count);

    int getFestivalRemainday() const { return remainDays_; }
    // The number of its set of pictures.
    int getFestivalSourceId() const { return sourceId_; }
    const std::string& getFestivalDesc() const { return desc_; }
    // What is missing is 0 or null, and a pointer is valid until the next answer.
    int getFestivalArticleIdByIndex(int index) const;
    int getFestivalObjAmount() const { return static_cast<int>(objectives_.size()); }
    const VXGameFestivalObj* getFestivalObjByIndex(int index) const;
    const VXGameFestivalObj* getFestivalObj(int activityId) const;
    const VXGameFestivalSynInfo* getFestivalSynInfo(int synthesisId) const;
    const VXGameFestivalSynInfo* getFestivalSynInfoById(int synthesisId) const
    {
        return getFestivalSynInfo(synthesisId);
    }

    // The awards that wait; 1 when any recipe can be used now; and their sum.
    int getFestivalCangetCnt() const;
    int getFestivalCansynCnt() const;
    int getFestivalHaveAwardCnt() const { return getFestivalCangetCnt() + getFestivalCansynCnt(); }

    // The observers get kChanged or kExchanged.
    Subscription regObserver(Observer<Event> delegate) { return observers_.add(std::move(delegate)); }
    bool delObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    void onRspMyFestival(const vx::rsp_my_festival& answer);
    void apply(VXGameFestivalObj& objective, const vx::obj_festival& record);
    void onRspFestivalSyn(const vx::rsp_festival_synthesis& answer);

    bool loaded_ = false;
    int remainDays_ = 0;
    int sourceId_ = 0;
    std::string desc_;
    std::vector<int> articleIds_;
    std::vector<VXGameFestivalObj> objectives_; // by sort index
    std::vector<VXGameFestivalSynInfo> uses_;
    ObserverList<Event> observers_;
    Handlers handlers_;
};
