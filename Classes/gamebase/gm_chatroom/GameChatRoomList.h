#pragma once

// The chat rooms of the role by name, and the protocol for entering them and talking in them. A room lasts as long as
// the module. The game uses VXGamePlayerRoomList.

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/gm_chatroom/GameChatRoom.h"

namespace gm {
class rsp_room_chatcontext;
class rsp_room_presence;
class rsp_room_presence_result;
class rsp_room_sync_member;
} // namespace gm

class GameChatRoomList : public DataModule<GameChatRoomList> {
public:
    static constexpr std::string_view kTypeName = "ChatRoom";

    enum class Presence { In = 1, Out };

    bool initDefaultValue() override;

    // Makes the room if it is missing. The target is the owner of the map copy that is entered.
    bool presence(const std::string& roomName, Presence action, const std::string& data = {}, int toUserId = -1,
                  int toPlayerId = -1);
    // Without a receiver both ids are 0.
    virtual bool chat(const std::string& roomName, gm::ChatType type, int toUserId, int toPlayerId,
                      const std::string& content, const std::string& toNick);
    // Asks for the history of a room that the module holds.
    bool retriveChatContext(const std::string& roomName);
    bool hasTianlaiHistory() const { return tianlaiHistory_; }

    // Null when there is none.
    virtual GameChatRoom* findRoom(std::string_view name) const;
    // Makes the room if it is missing, and sends nothing.
    GameChatRoom* appendRoom(const std::string& name);

    // The recent messages of all rooms. The observers get each new GameRoomChatMsg.
    int getChatMsgItemCount() const { return recent_.size(); }
    const GameRoomChatMsg* getChatMsg(int index) const { return recent_.at(index); }
    void appendRecentChatMsg(const GameRoomChatMsg& message);
    Subscription appendChatMsgObserver(Observer<GameRoomChatMsg> delegate)
    {
        return messageObservers_.add(std::move(delegate));
    }
    void destroyChatMsgObserver(const GameDelegateBase* delegate) { messageObservers_.remove(delegate); }
    // True while the messages of a room's history are being appended, one by one; the history observers hear when
    // the last of them has been.
    bool isTakingHistory() const { return takingHistory_; }
    Subscription appendHistoryObserver(Observer<std::nullptr_t> delegate)
    {
        return historyObservers_.add(std::move(delegate));
    }

protected:
    virtual void appendChatMsgAtMe(const gm::rsp_room_chatmsg&) {}
    virtual std::unique_ptr<GameChatRoom> createRoom(const std::string& name);

    // False when the module does not hold the room.
    virtual bool onRespRoomPresence(const gm::rsp_room_presence& answer);
    bool onRespRecvChatMsg(const gm::rsp_room_chatmsg& message);

    Handlers& handlers() { return handlers_; }

private:
    void onRsp_room_presence_result(const gm::rsp_room_presence_result& answer);
    void onRespRoomSyncMember(const gm::rsp_room_sync_member& notice);
    void onRespChatRoomContext(const gm::rsp_room_chatcontext& answer);

    std::map<std::string, std::unique_ptr<GameChatRoom>, std::less<>> rooms_;
    ChatLog recent_;
    bool tianlaiHistory_ = false;
    bool takingHistory_ = false;
    ObserverList<GameRoomChatMsg> messageObservers_;
    ObserverList<> historyObservers_;
    Handlers handlers_;
};
