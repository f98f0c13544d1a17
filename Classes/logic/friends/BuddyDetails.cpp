/*
 * Keeps the private messages and their unread count, and looks a role up among the friends before
 * the enemies.
 */
#include "logic/friends/BuddyDetails.h"

#include "logic/friends/VXGamePlayerEnemy.h"
#include "logic/friends/VXGamePlayerFriend.h"

void BuddyDetails::appendChatMsg(const gm::rsp_room_chatmsg& message)
{
    GameRoomChatMsg kept(message);
    // Tested before the move below gives the message away.
    if (kept.isFromOtherPlayer())
        ++unreadCount_;
    messages_.append(std::move(kept));
}

BuddyDetails* findFriendOrEnemy(int userId, int playerId)
{
    if (auto* entry = roleData<VXGamePlayerFriend>().getFriendByUserId(userId, playerId))
        return entry;
    return roleData<VXGamePlayerEnemy>().getEnemyById(userId, playerId);
}
