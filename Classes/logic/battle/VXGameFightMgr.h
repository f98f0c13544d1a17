#pragma once

// The battle in progress. The server computes it; this keeps its scene, its sequences in the order of arrival until
// the playback has played them, and its result, and sends the player's commands.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"
#include "logic/battle/VXGameFightFinish.h"
#include "logic/battle/VXGameFightSeq.h"

#include <deque>

namespace vx {
class rsp_fight_realtimehp;
enum req_autofight_AUTO : int;
} // namespace vx

class VXGameFightMgr : public Singleton<VXGameFightMgr> {
public:
    enum SeqType { kNoSeq = -1, kFightSeq, kRoundInitSeq };

    // No battle is heard of before this.
    void regMsgHandler();

    // The observers get the manager when a battle starts.
    Subscription appendObserver(Observer<VXGameFightMgr> delegate) { return observers_.add(std::move(delegate)); }
    bool removeObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }
    // This one gets each vx::rsp_fight_realtimehp, until the battle is cleared.
    Subscription setObserverRealTimeHp(Observer<vx::rsp_fight_realtimehp> delegate)
    {
        return realTimeHpObserver_.set(std::move(delegate));
    }
    void removeObserverRealTimeHp() { realTimeHpObserver_.clear(); }

    void sendMsgReqFightScene(int battleId);
    void sendMsgReqFightReady(int battleId, int seqId);
    void sendMSgReqFightUserSkill(int battleId, int skillId);
    // These two send nothing between battles.
    void sendMsgReqFightAutoFight(vx::req_autofight_AUTO mode);
    void sendMsgReqFightEscape();

    // Null when there is none. The start of another battle ends every record of this one.
    VXGameFightScene* getFightScene() { return scene_ ? &*scene_ : nullptr; }
    const VXGameFightFinish* getFightFinish() const { return finish_ ? &*finish_ : nullptr; }

    // The queue, oldest first. A sequence stays where it is until it is removed.
    SeqType getSeqType(int index) const;
    VXGameFightSeq* getFight(int index);
    VXGameRoundInitSeq* getRoundInitSeq(int index);
    const std::deque<VXGameFightSeq>& getFightSeqs() const { return fightSeqs_; }
    const std::deque<VXGameRoundInitSeq>& getRoundInitSeqs() const { return roundInitSeqs_; }
    // Drops the oldest of either kind; false when nothing is queued.
    bool removeSeq();

    // Forgets the battle. The observers of a start stay.
    void clearAll();

private:
    void rspFightScene(const vx::rsp_fight_scene& message);
    void rspFightSeq(const vx::rsp_fight_seq& message);
    void rspRoundInitSeq(const vx::rsp_roundinit_seq& message);
    void rspFightFinish(const vx::rsp_fight_finish& message);
    void rspFightRealTimeHp(const vx::rsp_fight_realtimehp& message);
    void setFightUmengEvent() const;

    std::optional<VXGameFightScene> scene_;
    std::deque<VXGameFightSeq> fightSeqs_;
    std::deque<VXGameRoundInitSeq> roundInitSeqs_;
    std::deque<SeqType> arrivals_;
    std::optional<VXGameFightFinish> finish_;
    ObserverList<VXGameFightMgr> observers_;
    ObserverSlot<vx::rsp_fight_realtimehp> realTimeHpObserver_;
    Handlers handlers_;
};
