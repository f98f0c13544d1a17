/*
 * Sends the requests of the red-envelope war and passes the answers on to three sets of observers.
 * A room list replaces the rooms and the ranking as a whole, while a notice about the own room is
 * merged into myRoom_. Member lists are not kept. Stored data is brought up to date before the
 * observers are called, so they can read it through the getters.
 */
#include "logic/redwar/VXGameRedWarMgr.h"

#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_redwar.pb.h"

VXGameRedWarMgr::VXGameRedWarMgr()
{
    handlers_.on(this, &VXGameRedWarMgr::onRspRedWarRoomList);
    handlers_.on(this, &VXGameRedWarMgr::onRspRedWarMyRoom);
    handlers_.on(this, &VXGameRedWarMgr::onRspRedRoomMember);
}

void VXGameRedWarMgr::onReqRedWarRoomList()
{
    send(ownRequest<vx::req_redroomlist>());
}

void VXGameRedWarMgr::onReqCreateRedWarRoom(int articleId, int maxPlayerCount, int redValue)
{
    auto request = ownRequest<vx::req_create_redwarroom>();
    request.set_articlesid(articleId);
    request.set_maxplayercount(maxPlayerCount);
    request.set_redvalue(redValue);
    send(request);
}

// Fields that an operation doesn't need are left unset rather than sent empty. A chip value of 0
// or less counts as not given, whereas an empty string that is passed in is still set.
void VXGameRedWarMgr::onReqRedWarOpt(vx::req_redwar_oper_OPT_TYPE operation, const std::optional<std::string>& roomId,
                                     int chipValue, const std::optional<std::string>& message)
{
    auto request = ownRequest<vx::req_redwar_oper>();
    request.set_opt(operation);
    if (roomId)
        request.set_roomid(*roomId);
    if (chipValue > 0)
        request.set_chipvalue(chipValue);
    if (message)
        request.set_msg(*message);
    send(request);
}

void VXGameRedWarMgr::onReqRedRoomMember(const std::string& roomId)
{
    auto request = ownRequest<vx::req_redroom_member>();
    request.set_roomid(roomId);
    send(request);
}

const VXGameRedWarObjRoom* VXGameRedWarMgr::getRoomByIndex(int index) const
{
    return rowAt(rooms_, index);
}

const VXGameRedWarObjRoom* VXGameRedWarMgr::getRoomByRoomId(std::string_view roomId) const
{
    return findRow(rooms_, &VXGameRedWarObjRoom::roomId, roomId);
}

const VXGameRedWarObjRank* VXGameRedWarMgr::getRank(int index) const
{
    return rowAt(ranks_, index);
}

void VXGameRedWarMgr::onRspRedWarRoomList(const vx::rsp_redroomlist& answer)
{
    rooms_.clear();
    for (const auto& room : answer.rooms()) {
        rooms_.push_back({room.roomid(), room.roomname(), room.curplayercount(), room.maxplayercount(),
                          room.articlesid(), room.redvalue(), room.minredchip()});
    }
    ranks_.clear();
    for (const auto& rank : answer.ranks())
        ranks_.push_back({rank.nickname(), rank.articlescount()});
    // Highest count first, with equals left in the server's order: counts of 5, 9 and 5 become 9,
    // the first 5, the second 5.
    std::ranges::stable_sort(ranks_, std::greater(), &VXGameRedWarObjRank::articlesCount);
    listObservers_.notify(answer);
}

void VXGameRedWarMgr::onRspRedWarMyRoom(const vx::rsp_redwar_myroom& notice)
{
    // The first notice creates the room and later ones update it. Since chairs and chat add up,
    // clearMyRoom has to come between two rooms, or those of the old one stay.
    if (!myRoom_)
        myRoom_.emplace();
    myRoom_->update(notice.myroom());
    myRoomObservers_.notifyUntilFalse(*this);
}

void VXGameRedWarMgr::onRspRedRoomMember(const vx::rsq_redroom_member& answer)
{
    // Nothing is stored, so an observer added later has to ask again.
    memberObservers_.notify(answer);
}
