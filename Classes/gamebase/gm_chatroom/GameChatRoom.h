#pragma once

// One of the server's chat rooms: the other players in it, its last messages, and how many of those are unread.

#include "gamebase/Observers.h"
#include "gamebase/OtherPlayer.h"
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"

#include <cstdint>

class GameChatRoomList;
namespace gm {
class obj_room_member;
}

namespace room {
inline constexpr char kScene[] = "ROOM_SCENE"; // the players on the current map
inline constexpr char kWorld[] = "ROOM_WORLD";
inline constexpr char kTianlai[] = "ROOM_TIANLAI"; // the paid broadcast channel
inline constexpr char kGang[] = "ROOM_GANG";
inline constexpr char kTeam[] = "ROOM_TEAM";
inline constexpr char kFriend[] = "ROOM_FRIEND";
inline constexpr char kEnemy[] = "ROOM_ENEMY";
} // namespace room

class GameRoomMember : public OtherPlayer {
public:
    const std::string& getNickName() const { return getNickname(); }
    virtual void setData(const std::string& /*bytes*/) {}
};

class GameChatRoom {
public:
    struct MemberEvent {
        enum Kind { kAdded = 1, kDeleted, kUpdated };

        Kind kind;
        GameRoomMember* member; // a deleted one goes right after the call
    };

    GameChatRoom(GameChatRoomList& list, std::string name) : list_(list), name_(std::move(name)) {}
    virtual ~GameChatRoom() = default;

    const std::string& getName() const { return name_; }

    // The youngest member comes first; the own role is never one. Null when there is none.
    int getMemberCount() const { return members_.size(); }
    GameRoomMember* getMember(int index) const { return members_.at(index); }
    GameRoomMember* findMember(int userId, int playerId) const { return members_.find(userId, playerId); }
    // Changes whenever a member comes or goes, and no two rooms share one: what was worked out from the members
    // holds while it stays.
    std::uint64_t membersVersion() const { return membersVersion_; }

    // Tells no observer.
    void clearMember();
    void appendMember(const gm::obj_room_member& record);
    void deleteMember(const gm::obj_room_member& record);
    void updateMember(const gm::obj_room_member& record);

    int getChatMsgItemCount() const { return messages_.size(); }
    const GameRoomChatMsg* getChatMsg(int index) const { return messages_.at(index); }
    // False when the room does not take the message.
    virtual bool appendChatMsg(const gm::rsp_room_chatmsg& message);
    void removeExpiredChatMsg(int now) { messages_.removeExpired(now); }
    void removeChatMsg() { messages_.clear(); }

    int getUnreadCount() const { return unreadCount_; }
    void setUnreadCount(int count) { unreadCount_ = count; }

    // These observers get a MemberEvent.
    Subscription regMemberObserver(Observer<MemberEvent> delegate) { return memberObservers_.add(std::move(delegate)); }
    Subscription insertMemberObserverAtFront(Observer<MemberEvent> delegate)
    {
        return memberObservers_.addFront(std::move(delegate));
    }
    void delMemberObserver(const GameDelegateBase* delegate) { memberObservers_.remove(delegate); }

    // These get each new GameRoomChatMsg.
    Subscription regChatMsgObserver(Observer<GameRoomChatMsg> delegate)
    {
        return messageObservers_.add(std::move(delegate));
    }
    void delChatMsgObserver(const GameDelegateBase* delegate) { messageObservers_.remove(delegate); }

protected:
    virtual std::unique_ptr<GameRoomMember> createMember() const { return std::make_unique<GameRoomMember>(); }
    // Called while the members that are about to leave are still in the room.
    virtual void membersLeaving() {}
    ChatLog& messages() { return messages_; }

private:
    GameChatRoomList& list_;
    std::string name_;
    static std::uint64_t nextMembersVersion();

    PlayerList<GameRoomMember> members_;
    std::uint64_t membersVersion_ = nextMembersVersion();
    ChatLog messages_;
    int unreadCount_ = 0;
    ObserverList<MemberEvent> memberObservers_;
    ObserverList<GameRoomChatMsg> messageObservers_;
};
