#pragma once

// The server's table of mounts, cached in "ride.db", and the mounts that the role owns. A mount has a ride id; how it
// looks and how fast it goes are known by its figure id.

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Rows.h"
#include "gamebase/VXGameFightAttrSpan.h"

#include <unordered_map>

namespace vx {
class obj_myride;
class rsp_myride;
class rsp_operate_ride;
class rsp_rides;
enum rideoperate_type : int;
} // namespace vx

struct VXGameRideItemInfo {
    int rideid = 0;
    std::string name;
    std::string desc;
    std::string image;
    int fileid = 0;      // its figure id
    int playercount = 0; // its seats
    int speed = 0;       // added to the walking speed
    VXGameFightAttrSpan fixSpan;
    VXGameFightAttrSpan percentSpan;
};

struct VXGamePlayerRideData {
    enum Status { kRest, kRiding };
    enum Life { kTimed, kExpired, kPermanent };

    bool isRidden() const { return status == kRiding && life != kExpired; }

    int rideid = 0;
    int status = kRest;
    int life = kTimed;
    int starttime = 0;
    int endtime = 0;
    int limit = 0;
};

class GamePlayerRide : public DataModule<GamePlayerRide> {
public:
    static constexpr std::string_view kTypeName = "DATA_RIDE";
};

class VXGameRide : public DataModule<VXGameRide, GamePlayerRide> {
public:
    bool initDefaultValue() override;
    // Whether both the table and the own mounts have come.
    bool isComplete() const override { return tableReceived_ && myRidesReceived_; }

    void onReqGameRideData();
    void onReqMyRideData();
    // Shows the wait dialog.
    void onReqRideOperate(int rideId, vx::rideoperate_type operation);
    // The observers too.
    void clearAllData();

    // The look-ups give null when there is none. Valid until the next answer.
    int getRideCount() const { return static_cast<int>(rides_.size()); }
    const VXGameRideItemInfo* getRideDataById(int rideId) const;
    const VXGameRideItemInfo* getRideDataByIndex(int index) const;
    int getMyRideCount() const { return static_cast<int>(myRides_.size()); }
    const VXGamePlayerRideData* getMyRideDataByIndex(int index) const;
    const VXGamePlayerRideData* getMyRideDataByRideId(int rideId) const;
    void removeMyRideData(int rideId);

    // The figure of the mount being ridden; 0 on foot.
    int getCurRideFigureId() const { return currentFigureId_; }
    // What a figure adds to the walking speed.
    int getRideMoveSpeed(int figureId) const;

    // These observers get each successful vx::rsp_operate_ride.
    Subscription regObserver(Observer<vx::rsp_operate_ride> delegate) { return observers_.add(std::move(delegate)); }
    void delObserver(const GameDelegateBase* delegate) { observers_.remove(delegate); }
    // These get the first vx::rsp_myride, and each later one in which the ridden mount expired.
    Subscription regDataObserver(Observer<vx::rsp_myride> delegate) { return dataObservers_.add(std::move(delegate)); }
    void delDataObserver(const GameDelegateBase* delegate) { dataObservers_.remove(delegate); }

private:
    void loadGameRideData();
    using Rides = RowIndex<std::vector<VXGameRideItemInfo>, int VXGameRideItemInfo::*>;
    void storeRide(Rides& rides, VXGameRideItemInfo ride);
    void indexRides();
    int figureOf(const VXGamePlayerRideData* mount) const;
    void onRspGameRideData(const vx::rsp_rides& answer);
    void onRspMyRideData(const vx::rsp_myride& answer);
    // True when it was the ridden one.
    bool announceExpiry(int rideId) const;
    void onRspRideOperate(const vx::rsp_operate_ride& answer);
    using Mounts = RowIndex<std::vector<VXGamePlayerRideData>, int VXGamePlayerRideData::*>;
    void applyOperation(Mounts& mounts, vx::rideoperate_type operation, const vx::obj_myride& record);

    bool tableReceived_ = false;
    bool myRidesReceived_ = false;
    int currentFigureId_ = 0;
    std::vector<VXGameRideItemInfo> rides_;
    // Where each id's first row stands: the mount panel and the figures on the map look mounts up by id.
    std::unordered_map<int, std::size_t> positions_;
    std::vector<VXGamePlayerRideData> myRides_;
    std::map<int, int> speedByFigure_;
    ObserverList<vx::rsp_operate_ride> observers_;
    ObserverList<vx::rsp_myride> dataObservers_;
    Handlers handlers_;
};
