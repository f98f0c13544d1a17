#pragma once

// The arena's table of rewards by place, cached in "reward.db", and the opponents on offer. The role's own standing
// is in VXGamePlayer; the ranking, the records and the outcomes of requests go straight to the screens.

#include "gamebase/Articles.h"
#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

namespace vx {
class obj_arena_player;
class rsp_arena;
class rsp_arena_challenge_list;
} // namespace vx

struct VXArenaMember {
    explicit VXArenaMember(const vx::obj_arena_player& record);

    int userId;
    int playerId;
    std::string nickname;
    int sex;
    int phyle;
    int level;
    int fightValue;
    int place; // 0 is the top
    int winCount;
    articleItem advanceReward; // for beating this player
};

// The reward of a range of places, which count from 1.
class VXChallengeRewards {
public:
    VXChallengeRewards(int placeMin, int placeMax, std::string_view rewardBytes);

    // Takes the items of a serialised vx::obj_arena_reward::obj_reward.
    void initData(std::string_view rewardBytes);
    int getPlaceMin() const { return placeMin_; }
    int getPlaceMax() const { return placeMax_; }
    int getRewardsCount() const { return static_cast<int>(rewards_.size()); }
    // Null past the end.
    const articleItem* getRewards(int index) const;

private:
    int placeMin_;
    int placeMax_;
    std::vector<articleItem> rewards_;
};

class GamePlayerArena : public DataModule<GamePlayerArena> {
public:
    static constexpr std::string_view kTypeName = "DATA_ARENA";
    enum Event { kMembersArrived = 1 };

    // The observers get kMembersArrived.
    Subscription appendObserver(Observer<Event> delegate) { return observers_.add(std::move(delegate)); }
    void removeObserver(const GameDelegateBase* delegate) { observers_.remove(delegate); }

protected:
    ObserverList<Event> observers_;
};

class VXGamePlayerArena : public DataModule<VXGamePlayerArena, GamePlayerArena> {
public:
    bool initDefaultValue() override;

    // `type` is a vx::req_arena_content::TYPE.
    void onReqArenaContent(int type);
    void onReqChallenge(int targetUserId, int targetPlayerId);
    // Without `confirm` these only ask the price.
    void onReqChallengeCount(bool confirm);
    void onReqCoolDown(bool confirm);

    // Valid until the next answer.
    const std::vector<VXArenaMember>& getMemberList() const { return members_; }
    const std::vector<VXChallengeRewards>& getRewardList() const { return rewards_; }
    // The reward of the role's own place, or null.
    const VXChallengeRewards* getRewardItemByPlace() const;

    void clearMemberList() { members_.clear(); }
    void clearRewardList() { rewards_.clear(); }

private:
    void onRspRankReward(const vx::rsp_arena& answer);
    void onRspArenaMember(const vx::rsp_arena_challenge_list& answer);

    std::vector<VXArenaMember> members_;
    std::vector<VXChallengeRewards> rewards_;
    Handlers handlers_;
};
