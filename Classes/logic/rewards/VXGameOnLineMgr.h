#pragma once

// The reward for time spent on line: the table of its boxes (cached in "online.db"), and the award that the role is
// waiting for, with its countdown. It lives across logins.

#include "engine/Scheduler.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

#include <optional>

class VXGameArticlesFixedBox;
namespace vx {
class rsp_online;
class rsp_online_award;
class rsp_online_mem;
} // namespace vx

class VXGameOnLineMgr : public Singleton<VXGameOnLineMgr> {
public:
    enum Status { kCounting, kReady, kAllTaken };
    enum ObserverKey { kStateChanged, kAwardTaken };
    static constexpr int kNoIndex = -1;

    struct AwardRow {
        int minLevel = 0;
        int maxLevel = 0;
        int index = 0;
        int boxId = 0;
    };

    // Scripts read this as a point. It holds integers because a float would round the larger article ids.
    struct AwardPoint {
        int x = 0; // the article id
        int y = 0; // the count
    };

    // Forgets the last role's award, loads the cache, and asks for the table and the award.
    void initDefaultData();
    bool isComplete() const { return stateLoaded_ && tableLoaded_; }
    void reqOnlineAward();
    void reqMyOnline();
    // Asks for the current award, whatever the argument.
    void reqTakeAward(int unused = 0);

    // Without a current award these read as if all were taken.
    int getNextCanTakeIndex() const { return getStatus() == kAllTaken ? kNoIndex : getOnLineIndex(); }
    bool canTakeOnlineAward() const { return getNextCanTakeIndex() != kNoIndex && getRemainTime() < 1; }
    int getOnLineIndex() const { return award_ ? award_->index : kNoIndex; }
    int getRemainTime() const { return award_ ? award_->remainSeconds : 0; }
    int getStatus() const { return award_ ? award_->status : kAllTaken; }
    void setStatus(int status);

    // The box of the current award at the role's level, and its contents. Null or zeros when there is none.
    const VXGameArticlesFixedBox* getBox() const;
    int getAwardCount() const;
    AwardPoint getAwardItem(int index) const;
    const AwardRow* findAwardItem(int minLevel, int maxLevel, int index) const;

    // One observer per key; it gets the manager.
    Subscription regObserver(Observer<VXGameOnLineMgr> delegate, int key)
    {
        return observers_.set(key, std::move(delegate));
    }
    void delObserver(int key) { observers_.clear(key); }

private:
    struct Award {
        int index = 0;
        int remainSeconds = 0;
        int status = kCounting;
    };

    void countDown();
    void onRspMyOnline(const vx::rsp_online& answer);
    void onRspTakeAward(const vx::rsp_online_award& answer);
    void onRspOnlineAward(const vx::rsp_online_mem& answer);

    std::optional<Award> award_;
    std::vector<AwardRow> table_;
    bool stateLoaded_ = false;
    bool tableLoaded_ = false;
    int lastAskedIndex_ = kNoIndex;
    KeyedObservers<int, VXGameOnLineMgr> observers_;
    engine::Timers timers_;
    Handlers handlers_;
};
