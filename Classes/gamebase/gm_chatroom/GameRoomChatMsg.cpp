/*
 * Copies a chat message out of its protobuf form, with bounded room id and nicknames, and keeps
 * such copies in a ChatLog of limited length, oldest first.
 */
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"

#include "gamebase/GamePlayer.h"
#include "gamebase/Rows.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"

#include <algorithm>

namespace {
// Counted in bytes: a room id of 40 bytes keeps its first 31.
constexpr std::size_t kMaxRoomIdBytes = 31;

// A nickname kept in its field of 63 bytes loses whole characters only.
std::string nickname(const std::string& name)
{
    return std::string(wholeCharacters(name, GamePlayer::kMaxNicknameBytes));
}
} // namespace

GameRoomChatMsg::GameRoomChatMsg(const gm::rsp_room_chatmsg& message)
    : roomId(message.roomid().substr(0, kMaxRoomIdBytes)), type(message.type()), fromUserId(message.from_userid()),
      fromPlayerId(message.from_playerid()), fromNick(nickname(message.from_nick())), content(message.content()),
      chatTime(message.chattime()), toUserId(message.to_userid()), toPlayerId(message.to_playerid()),
      toNick(nickname(message.to_nick())), endTime(message.endtime()), sex(message.sexy()), phyle(message.phyle())
{
}

bool GameRoomChatMsg::isFromOtherPlayer() const
{
    return fromUserId != ownPlayer().getUserId() && fromPlayerId != ownPlayer().getPlayerId();
}

const GameRoomChatMsg* ChatLog::at(int index) const
{
    return rowAt(messages_, index);
}

void ChatLog::append(GameRoomChatMsg message)
{
    // At the limit the oldest message makes way, so every index then moves down by one and a
    // pointer to the dropped message ends.
    if (size() == kLimit)
        messages_.pop_front();
    messages_.push_back(std::move(message));
}

// An end time of 0 means no expiry. With now at 100, a message ending at 99 goes, while those with
// 100 or 0 stay.
void ChatLog::removeExpired(int now)
{
    std::erase_if(messages_,
                  [&](const GameRoomChatMsg& message) { return message.endTime != 0 && message.endTime < now; });
}
