#pragma once

// The game's friend roster: entries with a profile and their private messages, the black list, and the tips and the
// question that changes of the roster bring.

#include "gamebase/gm_friend/GamePlayerFriend.h"
#include "logic/friends/BuddyDetails.h"

namespace vx {
class rsp_myblacklist;
}

class VXGamePlayerFriendItem : public GamePlayerFriendItem, public BuddyDetails {
public:
    // 1 and 2 are the spouse, named before and after the player.
    int getRelation() const { return relation_; }
    bool isSpouse() const;
    int getLikeNum() const { return likeNum_; }
    int getMarryTime() const { return marryTime_; }
    bool isFamilyOpen() const { return familyOpen_; }

private:
    void parseData(const std::string& bytes) override;

    int relation_ = 0;
    int likeNum_ = 0;
    int marryTime_ = 0;
    bool familyOpen_ = false;
};

struct GameBlackListPlayer {
    int userId = 0;
    int playerId = 0;

    bool operator==(const GameBlackListPlayer&) const = default;
};

class VXGamePlayerFriend : public DataModule<VXGamePlayerFriend, GamePlayerFriend> {
public:
    enum class BlackListChange { Add = 1, Remove };
    enum class Call { Player = 1, Gang };

    bool initDefaultValue() override;

    // An entry of any status, or null.
    VXGamePlayerFriendItem* getFriend(int index) const;
    const char* getFriendNickName(int userId, int playerId) const;

    // A confirmed friend, or null.
    VXGamePlayerFriendItem* getFriendByUserId(int userId, int playerId) const;
    VXGamePlayerFriendItem* getFriendByUserId(int userId) const;
    VXGamePlayerFriendItem* getFriendByNickName(std::string_view nickname) const;
    int getReallyFriendCount() const;
    int getOnLineCount() const;

    // Gives the spouse's ids; without one they stay as they were.
    bool checkMarried(int& userId, int& playerId) const;
    // Only here: the server and the observers hear nothing of it.
    void onRemoveFriend(int userId, int playerId) { entries_.remove(findBuddy(userId, playerId)); }

    bool reqBlackList();
    bool reqOptBlackList(int userId, int playerId, BlackListChange change);
    bool isInBlackList(int userId, int playerId) const;

    bool onReqCallFriend(Call kind, int userId, int playerId, int gangId, const char* message);

private:
    std::unique_ptr<GamePlayerFriendItem> createFriendItem() const override;
    void onRespAddFriend(const gm::rsp_add_friend_by_name& answer) override;
    void onRespSendGift(const gm::rsp_friend_sendgift& answer) override;
    void operateExt(SubcribeStatus newStatus, const GamePlayerFriendItem& entry, gm::rsp_sync_roster_SYNC_METHOD method,
                    OnlineChange online) override;
    void rspBlackList(const vx::rsp_myblacklist& answer);

    std::vector<GameBlackListPlayer> blackList_;
};
