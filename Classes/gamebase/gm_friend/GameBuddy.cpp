/*
 * Copies a server record into a roster entry, either whole or only the fields present; a partial
 * update leaves the player's identity as it was.
 */
#include "gamebase/gm_friend/GameBuddy.h"

#include "gamebase/gm_friend/msg_friend.pb.h"

void GameBuddy::fill(const gm::ObjBuddy& record)
{
    identify(record);
    online_ = record.online();
    parseData(record.buddydata());
}

void GameBuddy::update(const gm::ObjBuddy& record)
{
    if (record.has_nickname())
        setNickname(record.nickname());
    if (record.has_online())
        online_ = record.online();
    if (record.has_buddydata())
        parseData(record.buddydata());
}
