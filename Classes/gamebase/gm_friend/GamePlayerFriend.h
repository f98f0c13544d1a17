#pragma once

// The friend roster: confirmed friends and the requests that wait on either side. Operations change nothing here; the
// server pushes what they changed. The game uses VXGamePlayerFriend.

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/gm_friend/GameBuddy.h"

namespace gm {
class rsp_add_friend_by_name;
class rsp_friend_sendgift;
class rsp_roster;
class rsp_sync_roster;
enum rsp_sync_roster_SYNC_METHOD : int;
} // namespace gm

enum class SubcribeStatus { Friend = 1, RequestSent, RequestReceived };

class GamePlayerFriendItem : public GameBuddy {
public:
    SubcribeStatus getStatus() const { return status_; }
    bool isFriend() const { return status_ == SubcribeStatus::Friend; }

    void fill(const gm::ObjBuddy& record) override;
    void update(const gm::ObjBuddy& record) override;

private:
    SubcribeStatus status_ = SubcribeStatus::Friend;
};

class GamePlayerFriend : public DataModule<GamePlayerFriend> {
public:
    static constexpr std::string_view kTypeName = "DATA_FRIEND";

    struct FriendEvent {
        enum Kind { kAdded = 1, kDeleted, kUpdated, kOnlineChanged };

        Kind kind;
        int userId;
        int playerId;

        bool operator==(const FriendEvent&) const = default;
    };

    bool initDefaultValue() override;

    // Entries of any status, in the order of arrival. Null when there is none.
    int getFriendItemCount() const { return entries_.size(); }
    GamePlayerFriendItem* getFriend(int index) const { return entries_.at(index); }
    GamePlayerFriendItem* findBuddy(int userId, int playerId) const { return entries_.find(userId, playerId); }

    // False when nothing was sent: for one who is a friend already, and in the next three for a stranger.
    bool addFriend(int userId, int playerId);
    bool delFriend(int userId, int playerId);
    bool agreeAddFriend(int userId, int playerId);
    bool refuseAddFriend(int userId, int playerId);
    bool addFriendByName(const std::string& nickname);
    bool giveGiftToFriend(int userId, int playerId, int articleId, int count);

    // The observers get a FriendEvent.
    Subscription regObserver(Observer<FriendEvent> delegate) { return observers_.add(std::move(delegate)); }
    bool delObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

protected:
    enum class OnlineChange { None = -1, WentOffline, CameOnline };

    virtual std::unique_ptr<GamePlayerFriendItem> createFriendItem() const;
    virtual void onRespAddFriend(const gm::rsp_add_friend_by_name&) {}
    virtual void onRespSendGift(const gm::rsp_friend_sendgift& answer);
    // Sees a request that has come in, and an entry just before it is updated or deleted.
    virtual void operateExt(SubcribeStatus /*newStatus*/, const GamePlayerFriendItem&, gm::rsp_sync_roster_SYNC_METHOD,
                            OnlineChange)
    {
    }

    PlayerList<GamePlayerFriendItem> entries_;
    Handlers handlers_;

private:
    void onRespRoster(const gm::rsp_roster& answer);
    void onRespSyncRoster(const gm::rsp_sync_roster& notice);
    void addEntry(const gm::ObjBuddy& buddy);
    void deleteEntry(const gm::ObjBuddy& buddy);
    void updateEntry(const gm::ObjBuddy& buddy);

    ObserverList<FriendEvent> observers_;
};
