/*
 * Applies member changes and new messages to one room and tells its observers. Each message also
 * goes on to the owning GameChatRoomList, which keeps the recent ones of all rooms.
 */
#include "gamebase/gm_chatroom/GameChatRoom.h"

#include "gamebase/Requests.h"
#include "gamebase/gm_chatroom/GameChatRoomList.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"

// The counter is shared by all rooms, which is what keeps two rooms from ever having the same
// version.
std::uint64_t GameChatRoom::nextMembersVersion()
{
    static std::uint64_t last = 0;
    return ++last;
}

void GameChatRoom::appendMember(const gm::obj_room_member& record)
{
    if (record.userid() == ownUserId())
        return;
    auto member = createMember();
    member->identify(record);
    member->setData(record.data());
    auto& added = members_.prepend(std::move(member));
    membersVersion_ = nextMembersVersion();
    memberObservers_.notify({MemberEvent::kAdded, &added});
}

void GameChatRoom::clearMember()
{
    // An empty room keeps its version and does not call membersLeaving.
    if (members_.size() == 0)
        return;
    membersLeaving();
    members_.clear();
    membersVersion_ = nextMembersVersion();
}

void GameChatRoom::deleteMember(const gm::obj_room_member& record)
{
    auto* member = findMember(record.userid(), record.playerid());
    if (!member)
        return;
    // The hook and the observers run while the member is still in the list and its pointer valid;
    // remove comes after them. During both calls membersVersion still has its old value.
    membersLeaving();
    memberObservers_.notify({MemberEvent::kDeleted, member});
    members_.remove(member);
    membersVersion_ = nextMembersVersion();
}

void GameChatRoom::updateMember(const gm::obj_room_member& record)
{
    auto* member = findMember(record.userid(), record.playerid());
    if (!member)
        return;
    // The version stays, since nobody came or went; whoever caches something from member data
    // needs the kUpdated event.
    member->setData(record.data());
    memberObservers_.notify({MemberEvent::kUpdated, member});
}

bool GameChatRoom::appendChatMsg(const gm::rsp_room_chatmsg& message)
{
    const GameRoomChatMsg kept(message);
    messages_.append(kept);
    // Counted before the observers are told, so they read a unread count that includes this
    // message. System messages do not count.
    if (kept.isFromOtherPlayer() && kept.type != gm::CHAT_TYPE_SYSTEM)
        ++unreadCount_;
    messageObservers_.notify(kept);
    list_.appendRecentChatMsg(kept);
    return true;
}
