/*
 * Routes the server's chat answers to the room they name and sends the role's own room requests.
 * Rooms are made by presence or appendRoom; answers for a room that is not held are dropped.
 * Messages pass through GameChatRoom::appendChatMsg, which hands them back to appendRecentChatMsg
 * for the combined list.
 */
#include "gamebase/gm_chatroom/GameChatRoomList.h"

#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"

namespace {

// Looks for '@' directly followed by the role's nickname, anywhere in the text.
bool mentionsPlayer(const gm::rsp_room_chatmsg& message)
{
    return message.content().find('@' + ownPlayer().getNickname()) != std::string::npos;
}

} // namespace

bool GameChatRoomList::initDefaultValue()
{
    handlers_.on(this, &GameChatRoomList::onRespRoomPresence);
    handlers_.on(this, &GameChatRoomList::onRespRoomSyncMember);
    handlers_.on(this, &GameChatRoomList::onRsp_room_presence_result);
    handlers_.on(this, &GameChatRoomList::onRespChatRoomContext);
    // Complete at once, without a request: there is nothing to wait for, as rooms are added by
    // name when needed. onRespRecvChatMsg is not registered here; derived classes can reach it and
    // handlers().
    setComplete();
    return true;
}

bool GameChatRoomList::presence(const std::string& roomName, Presence action, const std::string& data, int toUserId,
                                int toPlayerId)
{
    // The room must exist before the request goes out, because onRespRoomPresence ignores the
    // member list of an unknown room.
    appendRoom(roomName);

    auto request = ownRequest<gm::req_room_presence>();
    request.set_action(static_cast<gm::req_room_presence::Action>(action));
    request.set_roomid(roomName);
    if (!data.empty())
        request.set_data(data);
    // The target is sent only as a complete pair; with the default of -1 for either id both fields
    // stay unset.
    if (toUserId > 0 && toPlayerId > 0) {
        request.set_touserid(toUserId);
        request.set_toplayerid(toPlayerId);
    }
    return send(request);
}

bool GameChatRoomList::chat(const std::string& roomName, gm::ChatType type, int toUserId, int toPlayerId,
                            const std::string& content, const std::string& /*toNick*/)
{
    gm::req_room_chatmsg request;
    request.set_roomid(roomName);
    request.set_type(type);
    request.set_from_userid(ownUserId());
    request.set_from_playerid(ownPlayerId());
    request.set_to_userid(toUserId);
    request.set_to_playerid(toPlayerId);
    request.set_content(content);
    request.set_sexy(ownPlayer().getAttr(attr::kSex));
    request.set_phyle(ownPlayer().getAttr(attr::kPhyle));
    return send(request);
}

bool GameChatRoomList::retriveChatContext(const std::string& roomName)
{
    if (!findRoom(roomName))
        return false;
    auto request = ownRequest<gm::req_room_chatcontext>();
    request.set_roomid(roomName);
    return send(request);
}

// The map's std::less<> allows the search by string_view without building a std::string.
GameChatRoom* GameChatRoomList::findRoom(std::string_view name) const
{
    const auto found = rooms_.find(name);
    return found == rooms_.end() ? nullptr : found->second.get();
}

GameChatRoom* GameChatRoomList::appendRoom(const std::string& name)
{
    auto& room = rooms_[name];
    if (!room)
        room = createRoom(name);
    return room.get();
}

std::unique_ptr<GameChatRoom> GameChatRoomList::createRoom(const std::string& name)
{
    // The room keeps a reference to this list, so the list has to outlive it; owning the rooms in
    // rooms_ ensures that.
    return std::make_unique<GameChatRoom>(*this, name);
}

void GameChatRoomList::appendRecentChatMsg(const GameRoomChatMsg& message)
{
    recent_.append(message);
    messageObservers_.notify(message);
}

bool GameChatRoomList::onRespRoomPresence(const gm::rsp_room_presence& answer)
{
    auto* room = findRoom(answer.roomid());
    if (!room)
        return false;
    // The answer is the whole member list, so it replaces the old one. The clearing reaches no
    // observer, but each appended member does. As new members go to the front, an answer listing
    // A, B, C ends up as C, B, A, without the own role.
    room->clearMember();
    for (const auto& member : answer.members())
        room->appendMember(member);
    return true;
}

void GameChatRoomList::onRsp_room_presence_result(const gm::rsp_room_presence_result&)
{
    screens::closeWait();
}

void GameChatRoomList::onRespRoomSyncMember(const gm::rsp_room_sync_member& notice)
{
    auto* room = findRoom(notice.roomid());
    if (!room)
        return;
    switch (notice.method()) {
    case gm::rsp_room_sync_member::SYNC_ADD:
        return room->appendMember(notice.member());
    case gm::rsp_room_sync_member::SYNC_DELETE:
        return room->deleteMember(notice.member());
    case gm::rsp_room_sync_member::SYNC_UPDATE:
        return room->updateMember(notice.member());
    }
}

bool GameChatRoomList::onRespRecvChatMsg(const gm::rsp_room_chatmsg& message)
{
    auto* room = findRoom(message.roomid());
    if (!room)
        return false;
    // The room's result is not used: true from here means that the room is held, not that it took
    // the message.
    room->appendChatMsg(message);
    if (mentionsPlayer(message) || message.type() == gm::CHAT_TYPE_PRIVATE)
        appendChatMsgAtMe(message);
    return true;
}

void GameChatRoomList::onRespChatRoomContext(const gm::rsp_room_chatcontext& answer)
{
    auto* target = findRoom(answer.roomid());
    if (!target)
        return;
    // Observers of single messages are still called for each history message; isTakingHistory lets
    // them tell these from live ones and wait for the history observers instead.
    takingHistory_ = true;
    for (const auto& message : answer.msgs()) {
        // Messages past their end time are left out, so they reach neither the room nor the recent
        // list.
        if (!GameComm::isInEffectiveTime(message.endtime()))
            continue;
        target->appendChatMsg(message);
        if (mentionsPlayer(message))
            appendChatMsgAtMe(message);
    }
    // Lowered before the history observers run, so they see the history as finished. They are also
    // told when the answer held no messages.
    takingHistory_ = false;
    if (target->getName() == room::kTianlai)
        tianlaiHistory_ = true;
    historyObservers_.notify();
}
