#pragma once

// The role's two pet formations and their common level, with the server's tables of formation effects and of costs
// (both in "battlezf.db").

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"
#include "logic/pets/FormationRecords.h"

#include <optional>

namespace vx {
class rsp_brushzf;
class rsp_changezf;
class rsp_getmyzf;
class rsp_upgradezf;
class rsp_zfeffect;
class rsp_zfupgrade;
} // namespace vx

class VXGameAreaMgr : public Singleton<VXGameAreaMgr> {
public:
    // The kinds of formation, as in vx::PBZFTYPE: nine slots for fighting alone, three in a team.
    enum Kind { kSolo, kTeam };
    enum Event { kUpgraded = 1000, kBrushed = 1001, kChanged = 1002, kRefused = 509501 };
    static constexpr int kMaxLevel = 20;

    VXGameAreaMgr();

    // Loads the effects and asks for what has changed; the costs follow on the answer.
    void load();
    void onReqMyZfData(int kind);
    // Whether both tables and both formations have come.
    bool isComplete() const;

    // These show the wait dialog.
    void onReqUpgradeZf(int kind);
    void onReqBrushZf(int kind);
    void onReqChangeZf(int kind, const VXGameAreaChange& source, const VXGameAreaChange& target);

    // The look-ups give null when there is none. Valid until the next answer.
    const VXGameAreaEffect* getZfEffectItem(int effectId) const;
    const VXGameAreaUpgrade* getZfUpgradeItemByIndex(int index) const;
    const VXGameAreaUpgrade* getZfUpgradeItem(int level, int type) const;
    const VXGameAreaData* getZfDataByIndex(int kind, int index) const;

    int getZfLevel() const { return level_; }
    bool isPetInMyArea(int petSeqId, int kind) const;
    int getMyUsingPetCnt(int kind) const;
    int getLockedCount(int kind) const;
    static int getLockedMax(int kind) { return slotCount(kind) - 1; }
    // Locks are the client's own until a re-roll sends them.
    void switchLockedByIndex(int kind, int index);
    void clearMyAreaData(int kind) { formations_[kind == kSolo ? kSolo : kTeam].slots.clear(); }

    // Whether the role can pay for a re-roll, or else for the next upgrade.
    bool checkMaterialsCnt(int kind, bool brush, bool showTip) const;
    // What that check asks for: a re-roll's second material grows with the locked slots of the kind. None without a
    // cost row for the level.
    std::optional<std::array<articleItem, 3>> getZfCosts(int kind, bool brush) const;

    // The observers get an Event.
    Subscription regObserver(Observer<Event> delegate) { return observers_.add(std::move(delegate)); }
    void delObserver(const GameDelegateBase* delegate) { observers_.remove(delegate); }

private:
    using Slots = std::vector<VXGameAreaData>;
    struct Formation {
        Slots slots;
        bool received = false;
    };

    static int slotCount(int kind);
    // None for an unknown kind.
    const Slots& slotsOf(int kind) const;
    int petAfterMove(int kind, const VXGameAreaData& slot, const VXGameAreaChange& source,
                     const VXGameAreaChange& target) const;

    void loadEffectFromDB();
    void loadUpgradeFromDB();
    void onReqZfEffect();
    void onReqZfUpgrade();
    void onRspZfEffect(const vx::rsp_zfeffect& answer);
    void onRspZfUpgrade(const vx::rsp_zfupgrade& answer);
    void onRspMyZfData(const vx::rsp_getmyzf& answer);
    void onRspUpgradeZf(const vx::rsp_upgradezf& answer);
    void onRspBrushZf(const vx::rsp_brushzf& answer);
    void onRspChangeZf(const vx::rsp_changezf& answer);
    template <class Answer>
    void applySlots(const Answer& answer, Event success);

    std::map<int, VXGameAreaEffect> effects_;
    std::vector<VXGameAreaUpgrade> costs_;
    bool effectsReceived_ = false;
    bool costsReceived_ = false;
    std::array<Formation, 2> formations_;
    int level_ = 0;
    ObserverList<Event> observers_;
    Handlers handlers_;
};
