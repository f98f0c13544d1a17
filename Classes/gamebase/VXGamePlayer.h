#pragma once

// The own role as the game knows it: filled from the role record, and kept current by the server's notices.

#include "gamebase/GamePlayer.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/VXGameFightAttrSpan.h"

#include <array>
#include <optional>

namespace vx {
class obj_playerbuff;
class obj_team;
class ObjPlayer;
class rsp_appeal;
class rsp_tip;
} // namespace vx

// The indices of getAttr and setAttr.
namespace attr {
enum : int {
    kPhyle,
    kSex,
    kChargeFee,
    kChargeCount,
    kGoldSys,  // given by the game
    kGoldUser, // bought by the player
    kCoin,
    kLevel,
    kFeilv,
    kPreviousLevel,
    kExp,
    kFightValue,
    kJingyuan,
    kMapId,
    kMapX,
    kMapY,
    kUpExp, // needed for the next level
    kVip,
    kHp,
    kCacheHp,
    kTitleId, // written by the own figure
    kBattleId,
    kDirection,
    kPkValue,
    kUserId,
    kPlayerId,
    kAccountState,
    kCount,
};
} // namespace attr

struct VXPlayerArenaData {
    int place = 0; // 0 is the top
    int challengeCount = 0;
    int coolDown = 0;
    int honor = 0;
    int bestPlace = 0;
    int receivedAt = 0; // by the local clock; the cool-down counts from here
    int remainBuyCount = 0;
    std::array<int, 3> rewards{};

    // The seconds left now, never below 0. Rewrites the cool-down and its stamp to the present.
    int getCoolDown();
};

struct VXGamePlayerRelation {
    int kind = 0;
    std::string nickname;

    void setNickname(std::string_view name) { nickname = name; }
};

// The role's active buffs.
class VXGamePlayerObjPlayerBuff {
public:
    struct Entry {
        int buffId = 0;
        int remainTime = 0; // type 0: the server time at which it ends; else the count left
        int type = 0;
        int mapId = 0; // 0 is everywhere

        bool operator==(const Entry&) const = default;
    };

    const std::vector<Entry>& entries() const { return entries_; }
    Entry* findBuff(int buffId);
    void addBuff(int buffId, int remainTime, int type, int mapId);
    // A held id only gets the new remaining time; a new one is appended.
    void mergeBuffs(const vx::obj_playerbuff& record);
    void removeBuff(int buffId);

private:
    std::vector<Entry> entries_;
};

class VXGamePlayer : public GamePlayer {
public:
    enum class ExpChange { None, Changed, Lowered };
    // The one kind of appendObserver_type that is ever reported.
    static constexpr int kAppellationObserver = 0;

    VXGamePlayer();
    ~VXGamePlayer() override;

    // Takes what the record carries.
    void initPlayer(const vx::ObjPlayer& record);
    // The same for a notice, which must be for this role, and tells the observers.
    bool refreshData(const vx::ObjPlayer& record);

    // Both make every registered module.
    bool initAllData();
    bool isComplete();

    VXGameFightAttrSpan& getFightSpan() { return fightSpan_; }
    const VXGameFightAttrSpan& getFightSpan() const { return fightSpan_; }
    VXPlayerArenaData& getArenaData() { return arena_; }
    const VXPlayerArenaData& getArenaData() const { return arena_; }
    VXGamePlayerRelation& getRelation() { return relation_; }
    const VXGamePlayerRelation& getRelation() const { return relation_; }
    VXGamePlayerObjPlayerBuff& getPlayerBuff() { return buffs_; }
    void setPlayerBuff(const vx::obj_playerbuff& record);

    // Members are told apart by user id alone; the first is the captain.
    const vx::obj_team& getTeamData() const { return *team_; }
    void setTeamData(const vx::obj_team& team);
    bool isHasTeam() const;
    bool isTeamFull() const;
    bool isCaptain() const;
    bool isInMyTeam(int userId, int playerId = 0) const;
    // -1 for one who is no member.
    int getMemberSeqId(int userId, int playerId = 0) const;
    // `seqId` stays as it was when the role is no member.
    void getTeamId_SeqId(int& teamId, int& seqId) const;

    // What the last record did.
    ExpChange getExpChange() const { return expChange_; }
    void clearExpChange() { expChange_ = ExpChange::None; }
    int getPreviousExp() const { return previousExp_; }
    int getPreviousFeilv() const { return previousFeilv_; }
    bool isHpSent() const { return hpSent_; }
    bool isArenaSent() const { return arenaSent_; }

    int getCreateTime() const { return createTime_; }
    int getLoginBoxId() const { return loginBoxId_; }
    int getLoginBoxOper() const { return loginBoxOper_; }
    void setLoginBoxOper(int operation) { loginBoxOper_ = operation; }
    int getLoginDayCount() const { return loginDayCount_; }
    int getAppellation() const { return appellation_; }
    // What the server agreed to show, before the next record tells it.
    void setAppellation(int kind) { appellation_ = kind; }
    int getMoveFlag() const { return moveFlag_; }
    // Nothing until the server has sent one.
    std::optional<int> getLvTenPetStatus() const { return lvTenPetStatus_; }
    // Whether it was sent since the main scene last showed it.
    bool isLvTenPetChanged() const { return lvTenPetChanged_; }
    void clearLvTenPetChange() { lvTenPetChanged_ = false; }
    // Above 0 once the role owns a farm.
    int getFamilyFlag() const { return familyFlag_; }
    // The password lock: 0 none, 1 locked, 2 unlocked, 3 under appeal, 4 protected.
    int getPassState() const { return passState_; }
    const std::string& getAppealStart() const { return appealStart_; }
    const std::string& getAppealTimeout() const { return appealTimeout_; }

    // Colours the own figure's name by the PK value, once the server has sent one. A figure that is built after the
    // record came calls this itself.
    void applyNameColor() const;

    // These observers get the role after each notice.
    Subscription appendObserver(Observer<VXGamePlayer> delegate) { return refreshObservers_.add(std::move(delegate)); }
    bool removeObserver(const GameDelegateBase* delegate) { return refreshObservers_.remove(delegate); }
    Subscription appendObserver_type(Observer<VXGamePlayer> delegate, int kind);
    void removeObserver_type(const GameDelegateBase* delegate);
    // Called, with nothing, whenever a record carries the pass state.
    Subscription setPassStateCallback(Observer<std::nullptr_t> delegate)
    {
        return passStateCallback_.set(std::move(delegate));
    }

private:
    void applyIdentity(const vx::ObjPlayer& record);
    void applyGrowth(const vx::ObjPlayer& record);
    void classifyExpChange();
    void applyFightValue(int value);
    void applyArena(const vx::ObjPlayer& record);
    void applyState(const vx::ObjPlayer& record);
    void applyRelations(const vx::ObjPlayer& record);
    void applySingleValues(const vx::ObjPlayer& record);

    void onReceiveComplyTime(const vx::rsp_appeal& notice);
    void onReceivePassWordInput(const vx::rsp_tip& notice);

    VXGameFightAttrSpan fightSpan_;
    VXPlayerArenaData arena_;
    VXGamePlayerRelation relation_;
    VXGamePlayerObjPlayerBuff buffs_;
    std::unique_ptr<vx::obj_team> team_;

    bool firstFill_ = true;
    ExpChange expChange_ = ExpChange::None;
    int previousExp_ = 0;
    int previousFeilv_ = 0;
    bool hpSent_ = false;
    bool arenaSent_ = false;
    bool pkValueSent_ = false;

    int createTime_ = 0;
    int loginBoxId_ = 0;
    int loginBoxOper_ = 0;
    int loginDayCount_ = 0;
    int appellation_ = 0;
    int moveFlag_ = 0;
    std::optional<int> lvTenPetStatus_;
    bool lvTenPetChanged_ = false;
    int familyFlag_ = -1;
    int passState_ = 0;
    std::string appealStart_;
    std::string appealTimeout_;

    ObserverList<VXGamePlayer> refreshObservers_;
    std::map<int, ObserverList<VXGamePlayer>> typedObservers_;
    ObserverSlot<> passStateCallback_;
    Handlers handlers_;
};

// The role that the hub holds, made on first use.
inline VXGamePlayer& ownRole()
{
    return static_cast<VXGamePlayer&>(ownPlayer());
}
