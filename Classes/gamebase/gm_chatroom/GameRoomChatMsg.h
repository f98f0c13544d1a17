#pragma once

// A chat message as the client keeps it, and the bounded list in which rooms and conversations keep them.

#include <deque>
#include <string>

namespace gm {
class rsp_room_chatmsg;
enum ChatType : int;
} // namespace gm

struct GameRoomChatMsg {
    GameRoomChatMsg() = default;
    explicit GameRoomChatMsg(const gm::rsp_room_chatmsg& message);

    // Whether the sender shares neither id with the own role. Only such messages count as unread.
    bool isFromOtherPlayer() const;

    std::string roomId;
    gm::ChatType type{};
    int fromUserId = 0;
    int fromPlayerId = 0;
    std::string fromNick; // empty in a private message of the own role
    std::string content;
    int chatTime = 0;
    int toUserId = 0;
    int toPlayerId = 0;
    std::string toNick;
    int endTime = 0; // by the server's clock; 0 is never
    int sex = 0;
    int phyle = 0;
};

// The last messages, oldest first.
class ChatLog {
public:
    static constexpr int kLimit = 100;

    int size() const { return static_cast<int>(messages_.size()); }
    // Null outside the list. Valid until the list changes.
    const GameRoomChatMsg* at(int index) const;

    void append(GameRoomChatMsg message);
    void removeExpired(int now);
    void clear() { messages_.clear(); }

private:
    std::deque<GameRoomChatMsg> messages_;
};
