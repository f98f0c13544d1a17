#pragma once

// The blessing that pays coins: how often it was had, what it costs, and how the last one turned out.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

namespace vx {
class rsp_bless_for_coin;
class rsp_mybless;
} // namespace vx

class VXGamePlayerBlessMgr : public Singleton<VXGamePlayerBlessMgr> {
public:
    enum Event { kStateArrived, kBlessed };

    struct State {
        int blessCount = 0; // a blessing does not change it; ask again
        int price = 0;
        int maxCount = 0;
        int basicCoin = 0;
        int mapId = -1;
        int pointX = 0;
        int pointY = 0;
        int multiple = 1;         // of the last blessing that had one
        bool hasMultiple = false; // whether the last blessing had one
    };

    // No answer is heard before the first call of this.
    void reqMyBless();
    void blessForCoin(bool canCrit);
    const State& getState() const { return state_; }

    // One observer for each Event; it gets the manager.
    Subscription rsgObserver(Observer<VXGamePlayerBlessMgr> delegate, Event event)
    {
        return observers_.set(event, std::move(delegate));
    }
    void delObserver(Event event) { observers_.clear(event); }

private:
    void onRspMyBless(const vx::rsp_mybless& answer);
    void onRspBlessForCoin(const vx::rsp_bless_for_coin& answer);

    bool listening_ = false;
    State state_;
    KeyedObservers<Event, VXGamePlayerBlessMgr> observers_;
    Handlers handlers_;
};
