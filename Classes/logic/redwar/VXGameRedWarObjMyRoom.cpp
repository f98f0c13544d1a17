/*
 * Keeps the state of the player's room by merging partial records into it. A room record carries
 * chairs, each matched by its id to a stored one or added as new, and chat lines that go to the
 * end of the list. Chairs and messages are held in deques, where adding at the end doesn't move
 * the existing elements, so pointers from the look-ups stay good.
 */
#include "logic/redwar/VXGameRedWarObjMyRoom.h"

#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_redwar.pb.h"

void VXGameRedWarObjPlayer::update(const vx::obj_redwar_player& record)
{
    // Taken without a check, as it is the key by which the chair was found; a chair just added
    // gets its id here.
    chairId = record.chairid();
    // Presence decides, not the value: a record with only a dice value of 0 sets the dice to 0 and
    // leaves name, chips and status alone.
    if (record.has_chairtype())
        chairType = record.chairtype();
    if (record.has_userid())
        userId = record.userid();
    if (record.has_playerid())
        playerId = record.playerid();
    if (record.has_pyhle())
        phyle = record.pyhle();
    if (record.has_sexy())
        sex = record.sexy();
    if (record.has_nickname())
        nickname = record.nickname();
    if (record.has_online())
        online = record.online();
    if (record.has_chipvalue())
        chipValue = record.chipvalue();
    if (record.has_playerstatus())
        status = record.playerstatus();
    if (record.has_dicevalue())
        diceValue = record.dicevalue();
    if (record.has_getcount())
        getCount = record.getcount();
}

void VXGameRedWarObjMyRoom::update(const vx::obj_redwar_myroom& record)
{
    roomId = record.roomid();
    if (record.has_nexttime())
        nextTime = record.nexttime();
    if (record.has_redvalue())
        redValue = record.redvalue();
    if (record.has_minredchip())
        minRedChip = record.minredchip();
    if (record.has_status())
        status = record.status();
    if (record.has_redinf())
        setRedInfo(record.redinf());
    // Each chair is found by its id in an index of the chairs, not by a scan of them.
    RowIndex chairs(chairs_, &VXGameRedWarObjPlayer::chairId);
    // Two records for one chair in the same message both go to that chair, the later one winning
    // where they overlap.
    for (const auto& chair : record.players())
        chairs.findOrAdd(chair.chairid()).update(chair);
    // Messages are added without comparing, so a line that is sent twice is listed twice.
    for (const auto& message : record.roommsgs())
        addRoomMsgList(message);
}

const VXGameRedWarObjPlayer* VXGameRedWarObjMyRoom::getPlayerListByIndex(int index) const
{
    return rowAt(chairs_, index);
}

const VXGameRedWarObjPlayer* VXGameRedWarObjMyRoom::getPlayerListByChairId(int chairId) const
{
    return findRow(chairs_, &VXGameRedWarObjPlayer::chairId, chairId);
}

const VXGameRedWarObjPlayer* VXGameRedWarObjMyRoom::getPlayerListMyChair() const
{
    const auto idsOf = [](const VXGameRedWarObjPlayer& chair) { return std::pair(chair.userId, chair.playerId); };
    return findRow(chairs_, idsOf, std::pair(ownUserId(), ownPlayerId()));
}

int VXGameRedWarObjMyRoom::getHumanCount() const
{
    const int taken = VXGameRedWarObjPlayer::kTaken;
    // Counts by chair type alone, so a player who is offline but keeps the chair is included.
    // Types kTaken, kIdle, kTaken and kClosed give 2.
    return static_cast<int>(std::ranges::count(chairs_, taken, &VXGameRedWarObjPlayer::chairType));
}

void VXGameRedWarObjMyRoom::addPlayerList(const vx::obj_redwar_player& record)
{
    // For a single record a plain search is enough; no index is built as in update.
    auto* chair = findRow(chairs_, &VXGameRedWarObjPlayer::chairId, record.chairid());
    (chair ? *chair : chairs_.emplace_back()).update(record);
}

const std::string* VXGameRedWarObjMyRoom::getRoomMsgListByIndex(int index) const
{
    return rowAt(messages_, index);
}

void VXGameRedWarObjMyRoom::setRedInfo(const vx::obj_redwar_redinf& record)
{
    // Replaces the envelope as a whole, so chair ids from an earlier one don't linger.
    redInfo_ = VXGameRedWarObjRedInf{{record.chairid().begin(), record.chairid().end()}, record.sumcount()};
}
