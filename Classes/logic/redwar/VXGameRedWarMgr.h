#pragma once

// The red-envelope war, a dice game played in rooms: the open rooms, the ranking of winners and the player's own room.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"
#include "logic/redwar/VXGameRedWarObjMyRoom.h"

#include <string_view>

namespace vx {
class rsp_redroomlist;
class rsp_redwar_myroom;
class rsq_redroom_member;
enum req_redwar_oper_OPT_TYPE : int;
} // namespace vx

struct VXGameRedWarObjRoom {
    std::string roomId;
    std::string roomName;
    int curPlayerCount = 0;
    int maxPlayerCount = 0;
    int articlesId = 0; // the currency played for
    int redValue = 0;   // the worth of its envelope
    int minRedChip = 0; // the chips needed to enter
};

struct VXGameRedWarObjRank {
    std::string nickname;
    int articlesCount = 0;
};

class VXGameRedWarMgr : public Singleton<VXGameRedWarMgr> {
public:
    VXGameRedWarMgr();

    void onReqRedWarRoomList();
    void onReqCreateRedWarRoom(int articleId, int maxPlayerCount, int redValue);
    void onReqRedWarOpt(vx::req_redwar_oper_OPT_TYPE operation, const std::optional<std::string>& roomId = std::nullopt,
                        int chipValue = 0, const std::optional<std::string>& message = std::nullopt);
    void onReqRedRoomMember(const std::string& roomId);

    // The look-ups give null when there is none. Valid until the next list.
    int getRoomListCount() const { return static_cast<int>(rooms_.size()); }
    const VXGameRedWarObjRoom* getRoomByIndex(int index) const;
    const VXGameRedWarObjRoom* getRoomByRoomId(std::string_view roomId) const;
    int getRankListCount() const { return static_cast<int>(ranks_.size()); }
    const VXGameRedWarObjRank* getRank(int index) const;

    // Null while the player is in no room.
    VXGameRedWarObjMyRoom* getMyRoom() { return myRoom_ ? &*myRoom_ : nullptr; }
    void clearMyRoom() { myRoom_.reset(); }

    // These observers get each vx::rsp_redroomlist.
    Subscription appendRoomListObserver(Observer<vx::rsp_redroomlist> delegate)
    {
        return listObservers_.add(std::move(delegate));
    }
    void removeRoomListObserver(const GameDelegateBase* delegate) { listObservers_.remove(delegate); }
    // These get the manager when the own room has changed, until one returns false.
    Subscription appendMyRoomObserver(Observer<VXGameRedWarMgr> delegate)
    {
        return myRoomObservers_.add(std::move(delegate));
    }
    void removeMyRoomObserver(const GameDelegateBase* delegate) { myRoomObservers_.remove(delegate); }
    // These get each vx::rsq_redroom_member.
    Subscription appendRoomMemberObserver(Observer<vx::rsq_redroom_member> delegate)
    {
        return memberObservers_.add(std::move(delegate));
    }
    void removeRoomMemberObserver(const GameDelegateBase* delegate) { memberObservers_.remove(delegate); }

private:
    void onRspRedWarRoomList(const vx::rsp_redroomlist& answer);
    void onRspRedWarMyRoom(const vx::rsp_redwar_myroom& notice);
    void onRspRedRoomMember(const vx::rsq_redroom_member& answer);

    std::vector<VXGameRedWarObjRoom> rooms_;
    std::vector<VXGameRedWarObjRank> ranks_;
    std::optional<VXGameRedWarObjMyRoom> myRoom_;
    ObserverList<vx::rsp_redroomlist> listObservers_;
    ObserverList<VXGameRedWarMgr> myRoomObservers_;
    ObserverList<vx::rsq_redroom_member> memberObservers_;
    Handlers handlers_;
};
