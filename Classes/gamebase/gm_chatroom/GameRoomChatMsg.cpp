#include "gamebase/gm_chatroom/GameRoomChatMsg.h"

#include "gamebase/GamePlayer.h"
#include "gamebase/Rows.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"

namespace {
constexpr std::size_t kMaxRoomIdBytes = 31;
}

GameRoomChatMsg::GameRoomChatMsg(const gm::rsp_room_chatmsg& message)
    : roomId(message.roomid().substr(0, kMaxRoomIdBytes)), type(message.type()), fromUserId(message.from_userid()),
      fromPlayerId(message.from_playerid()), fromNick(message.from_nick().substr(0, GamePlayer::kMaxNicknameBytes)),
      content(message.content()), chatTime(message.chattime()), toUserId(message.to_userid()),
      toPlayerId(message.to_playerid()), toNick(message.to_nick().substr(0, GamePlayer::kMaxNicknameBytes)),
      endTime(message.endtime()), sex(message.sexy()), phyle(message.phyle())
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
    if (size() == kLimit)
        messages_.pop_front();
    messages_.push_back(std::move(message));
}

void ChatLog::removeExpired(int now)
{
    std::erase_if(messages_,
                  [&](const GameRoomChatMsg& message) { return message.endTime != 0 && message.endTime < now; });
}
