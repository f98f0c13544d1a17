#pragma once

// The prize wheel: its slots, the price of a turn, the role's score and free turns, and the last prize.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

namespace vx {
class obj_optact_turntable;
class rsp_operationactivity;
class rsp_optact_turntable_click;
} // namespace vx

struct VXGameTurnItem {
    int articleId = 0;
    int count = 0;
    int index = 0; // the server's number of the slot

    bool operator==(const VXGameTurnItem&) const = default;
};

struct VXGameTurntableAward {
    int getScore() const { return score; }
    int getBoxId() const { return boxId; }

    int score = 0;
    int boxId = 0;
};

class VXGameTurnTableMgr : public Singleton<VXGameTurnTableMgr> {
public:
    // The keys of the observers, with what each gets. kScoreAward is never called; kTurn gets the answer of a turn
    // that took place.
    static constexpr RecordKey<vx::rsp_operationactivity> kState{0};
    static constexpr RecordKey<std::nullptr_t> kScoreAward{1};
    static constexpr RecordKey<vx::rsp_optact_turntable_click> kTurn{2};

    VXGameTurnTableMgr();

    // These two show the wait dialog.
    void reqMyTableInfo();
    void reqStartTurn();
    void reqTakeAward(int scoreType);

    int getScore() const { return score_; }
    int getFreeTime() const { return freeTurns_; }
    int getCostArticleId() const { return costArticleId_; }
    int getCostCount() const { return costCount_; }

    // Outside their lists these give null or 0.
    int getTurntableArticleCount() const { return static_cast<int>(slots_.size()); }
    const VXGameTurnItem* getTurnItemByIndex(int position) const;
    int getTurntableAwardListCount() const { return static_cast<int>(awards_.size()); }
    const VXGameTurntableAward* getTurntableAwardByIndex(int index) const;
    // Leaves the two as they were outside the list.
    void getTurntableAwardByIndex(int index, int& score, int& boxId) const;
    int getTurntableAwardScoreByIndex(int index) const;
    int getTurntableAwardBoxIdByIndex(int index) const;

    // Makes the slot with that number, if there is one, the last prize; false when there is none.
    bool saveTurnItem(int slotIndex);
    VXGameTurnItem getGainTurnItem() const { return prize_; }
    // Its position in the list of slots; -1 until a turn was won.
    int getGainPosition() const { return prizePosition_; }

    // One observer per key.
    template <class Record>
    Subscription appendObserver(std::type_identity_t<Observer<Record>> delegate, RecordKey<Record> key)
    {
        return observers_.set(key, std::move(delegate));
    }
    bool removeObserver(int key);
    bool removeObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    void onRspMyTableInfo(const vx::rsp_operationactivity& answer);
    void applyWheel(const vx::obj_optact_turntable& wheel);
    void onRspTurn(const vx::rsp_optact_turntable_click& answer);

    int score_ = 0;
    int freeTurns_ = 0;
    int costArticleId_ = 0;
    int costCount_ = 0;
    std::vector<VXGameTurnItem> slots_;
    std::vector<VXGameTurntableAward> awards_;
    int prizePosition_ = -1;
    VXGameTurnItem prize_;
    KeyedObservers<int> observers_;
    Handlers handlers_;
};
