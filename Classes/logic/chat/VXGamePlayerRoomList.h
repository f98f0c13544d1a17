#pragma once

// The game's chat rooms. To the framework's it adds the echo of what the player says, the list of messages addressed to
// the player, and all that comes with entering a map, which the server treats as entering its room.

#include "gamebase/gm_chatroom/GameChatRoomList.h"
#include "logic/chat/VXGameSceneRoom.h"

namespace gm {
class obj_room_data;
}
namespace vx {
class obj_deputy_data;
class rsp_deputy_data;
class rsp_room_presence_confirm;
} // namespace vx

class VXGamePlayerRoomList : public DataModule<VXGamePlayerRoomList, GameChatRoomList> {
public:
    VXGamePlayerRoomList();
    ~VXGamePlayerRoomList() override;

    bool initDefaultValue() override;
    VXGameSceneRoom* findRoom(std::string_view name) const override;

    // Both show the message at once, and do nothing for a room that the module does not hold.
    bool chat(const std::string& roomName, gm::ChatType type, int toUserId, int toPlayerId, const std::string& content,
              const std::string& toNick) override;
    // The own copy of this one expires after an hour.
    bool chatForBonus(const std::string& roomName, gm::ChatType type, const std::string& content);
    bool onReceiveNewMessageFromPool(const gm::rsp_room_chatmsg& message) { return onRespRecvChatMsg(message); }

    // Private messages, mentions and the player's own messages. The observer gets each new GameRoomChatMsg.
    int getAtMeChatMsgItemCount() const { return atMe_.size(); }
    const GameRoomChatMsg* getAtMeChatMsg(int index) const { return atMe_.at(index); }
    int getAtMeUnreadCount() const { return atMeUnreadCount_; }
    void setAtMeUnreadCount(int count) { atMeUnreadCount_ = count; }
    Subscription setAtMeObserver(Observer<GameRoomChatMsg> delegate) { return atMeObserver_.set(std::move(delegate)); }

    // Whether the server has placed the role on its first map.
    bool isSceneEntered() const { return sceneEntered_; }
    void onReqPlayerTransmit(int kind, int userId, int playerId);

    // What came with the map and waits for it to be built: events for the overlay of an instanced map, and serialised
    // vx::rsp_dy_mapentry. Null outside the list.
    int getRoomDataCount() const { return static_cast<int>(roomData_.size()); }
    const std::string* getRoomDataByIndex(int index) const;
    void clearRoomData() { roomData_.clear(); }
    int getRoomDataEntryCount() const { return static_cast<int>(roomDataEntries_.size()); }
    const std::string* getRoomDataEntryByIndex(int index) const;
    void clearRoomDataEntry() { roomDataEntries_.clear(); }

    // The last data of an instanced map that no observer was there to take, or null.
    const vx::obj_deputy_data* getDeputyData() const { return deputyData_.get(); }
    // The observers get each vx::rsp_deputy_data, until one returns false.
    Subscription appendDeputyDelegate(Observer<vx::rsp_deputy_data> delegate)
    {
        return deputyObservers_.add(std::move(delegate));
    }
    void removeDeputyDelegate(const GameDelegateBase* delegate) { deputyObservers_.remove(delegate); }

private:
    void appendChatMsgAtMe(const gm::rsp_room_chatmsg& message) override;
    std::unique_ptr<GameChatRoom> createRoom(const std::string& name) override;

    bool onRespRoomPresence(const gm::rsp_room_presence& answer) override;
    void takeRoomData(const gm::obj_room_data& record);
    void agreeChangeScene(const vx::rsp_room_presence_confirm& notice);
    void enterFirstMap(const vx::rsp_room_presence_confirm& notice);
    void onRspDeputyData(const vx::rsp_deputy_data& notice);

    ChatLog atMe_;
    int atMeUnreadCount_ = 0;
    ObserverSlot<GameRoomChatMsg> atMeObserver_;

    bool sceneEntered_ = false;
    std::vector<std::string> roomData_;
    std::vector<std::string> roomDataEntries_;
    std::unique_ptr<vx::obj_deputy_data> deputyData_;
    ObserverList<vx::rsp_deputy_data> deputyObservers_;
};

// The room of the current map; null before the first map is entered.
VXGameSceneRoom* sceneRoom();
// Another player on the current map, or null.
VXGameSceneRoomMember* findSceneMember(int userId, int playerId);
