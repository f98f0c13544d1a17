#pragma once

// The growth fund: whether the role has bought it, and the reward box of each of its days.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

namespace vx {
class rsp_myfund;
}

struct VXGameFundItem {
    int dayIndex = 0;
    int boxId = 0;

    int getDayIndex() const { return dayIndex; }
    int getBoxId() const { return boxId; }
};

class VXGameFundMgr : public Singleton<VXGameFundMgr> {
public:
    VXGameFundMgr();

    void reqMyFundInfo();
    // A purchase shows with the next state that the server sends.
    void reqBuyFund();

    bool isBuyFund() const { return bought_; }
    int getFundItemCount() const { return static_cast<int>(rows_.size()); }
    // Zeros outside the list.
    VXGameFundItem getFundItemByIndex(int index) const;

    // The observers get each vx::rsp_myfund.
    Subscription appendObserver(Observer<vx::rsp_myfund> delegate) { return observers_.add(std::move(delegate)); }
    bool removeObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    void onRspBuyFund() {}
    void onRspMyFundInfo(const vx::rsp_myfund& answer);

    bool bought_ = false;
    std::vector<VXGameFundItem> rows_;
    ObserverList<vx::rsp_myfund> observers_;
    Handlers handlers_;
};
