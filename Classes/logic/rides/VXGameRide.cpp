/*
 * Keeps two lists in step with the server: the table of mounts and the mounts that the role owns.
 * Start-up registers the handlers, empties the state, reads the cached table and sends both
 * requests; the answers are then merged into the rows by ride id. Because positions_ holds places
 * in rides_, it is rebuilt after rows are loaded or merged. The ridden figure comes from joining
 * an owned mount to the table by ride id, and it is set before the observers are told.
 */
#include "logic/rides/VXGameRide.h"

#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "proto/msg_ride.pb.h"

namespace {

const RegisterDataModule<VXGameRide> kPrototype;

constexpr TextId kRideExpired{1266};

const CachedTable kTable({
    .file = "ride.db",
    .stampKey = "vx.rsp_rides",
    .create = "CREATE TABLE IF NOT EXISTS tRide( fRideId          INTEGER PRIMARY KEY, fRideName        TEXT,"
              " fRideDesc        TEXT, fRideImage       TEXT, fRideFildId      INTEGER, fPlayerCnt       INTEGER,"
              " fSpeed           INTEGER, fFixSpan         BLOB, fPercentSpan     BLOB);",
    .select = "SELECT * FROM tRide",
    .replace = "REPLACE INTO tRide(fRideId, fRideName, fRideDesc, fRideImage, fRideFildId, fPlayerCnt, fSpeed, "
               "fFixSpan, fPercentSpan) VALUES(?,?,?,?,?,?,?,?,?)",
});

// An absent span lacks its required type, so the blobs are written and read as partial records.
void bindRow(SQLiteQuery& row, const vx::obj_rideinfo& ride)
{
    // The nine values go in the order of the columns named in the REPLACE statement, so a change
    // to one needs the same change in the other.
    row << ride.rideid() << ride.name() << ride.desc() << ride.image() << ride.fileid() << ride.playercount()
        << ride.speed() << SQLiteBlob{ride.fightspanvalue().SerializePartialAsString()}
        << SQLiteBlob{ride.fightspanpercent().SerializePartialAsString()};
}

VXGameFightAttrSpan readSpan(SQLiteBlob blob)
{
    vx::obj_fightspan record;
    // A partial parse accepts a record that lacks its required field, where a full parse would
    // reject an absent span. Bytes that are no valid record give a default span, so one bad blob
    // does not stop the load.
    const bool parsed = record.ParsePartialFromArray(blob.bytes.data(), static_cast<int>(blob.bytes.size()));
    return parsed ? VXGameFightAttrSpan(record) : VXGameFightAttrSpan();
}

VXGamePlayerRideData toMount(const vx::obj_myride& record)
{
    // The values fill the struct by position, so they must follow the order in which
    // VXGamePlayerRideData declares its fields.
    return {record.rideid(), record.status(), record.life(), record.starttime(), record.endtime(), record.limit()};
}

void updateMount(VXGamePlayerRideData& mount, const vx::obj_myride& record)
{
    // An absent field means unchanged. A record that carries only a status, for example, leaves
    // the life, both times and the limit of the held mount as they were.
    if (record.has_status())
        mount.status = record.status();
    if (record.has_life())
        mount.life = record.life();
    if (record.has_starttime())
        mount.starttime = record.starttime();
    if (record.has_endtime())
        mount.endtime = record.endtime();
    if (record.has_limit())
        mount.limit = record.limit();
}

} // namespace

bool VXGameRide::initDefaultValue()
{
    // The handlers stand before the requests go out, so no answer can come without one. Clearing
    // comes before the first request as well, because that request also loads the cached rows,
    // which a later clear would throw away.
    handlers_.on(this, &VXGameRide::onRspGameRideData);
    handlers_.on(this, &VXGameRide::onRspMyRideData);
    handlers_.on(this, &VXGameRide::onRspRideOperate);
    clearAllData();
    onReqGameRideData();
    onReqMyRideData();
    return true;
}

void VXGameRide::onReqGameRideData()
{
    // The cached rows are loaded before the request, so they are already usable while the answer
    // is on its way and the answer is merged into them. The stamp tells the server how recent the
    // cache is.
    loadGameRideData();
    auto request = ownRequest<vx::req_rides>();
    request.set_lastupdatetime(kTable.stamp());
    send(request);
}

void VXGameRide::onReqMyRideData()
{
    send(ownRequest<vx::req_myride>());
}

void VXGameRide::onReqRideOperate(int rideId, vx::rideoperate_type operation)
{
    // The dialog stays up until onRspRideOperate closes it.
    screens::showWait();
    auto request = ownRequest<vx::req_operate_ride>();
    request.set_rideid(rideId);
    request.set_type(operation);
    send(request);
}

void VXGameRide::clearAllData()
{
    rides_.clear();
    positions_.clear();
    myRides_.clear();
    speedByFigure_.clear();
    observers_.clear();
    dataObservers_.clear();
}

const VXGameRideItemInfo* VXGameRide::getRideDataById(int rideId) const
{
    // The stored place is used without a range check, so indexRides must have run since rides_
    // last changed.
    const auto found = positions_.find(rideId);
    return found == positions_.end() ? nullptr : &rides_[found->second];
}

const VXGameRideItemInfo* VXGameRide::getRideDataByIndex(int index) const
{
    return rowAt(rides_, index);
}

const VXGamePlayerRideData* VXGameRide::getMyRideDataByIndex(int index) const
{
    return rowAt(myRides_, index);
}

const VXGamePlayerRideData* VXGameRide::getMyRideDataByRideId(int rideId) const
{
    return findRow(myRides_, &VXGamePlayerRideData::rideid, rideId);
}

void VXGameRide::removeMyRideData(int rideId)
{
    // Takes out the first row with that id; an unknown id changes nothing. Neither the current
    // figure nor the observers are touched.
    if (const auto mount = std::ranges::find(myRides_, rideId, &VXGamePlayerRideData::rideid); mount != myRides_.end())
        myRides_.erase(mount);
}

int VXGameRide::getRideMoveSpeed(int figureId) const
{
    // An unknown figure adds 0, so callers need no check of their own.
    const auto found = speedByFigure_.find(figureId);
    return found == speedByFigure_.end() ? 0 : found->second;
}

int VXGameRide::figureOf(const VXGamePlayerRideData* mount) const
{
    // A null mount and a mount whose ride id is not in the table both give 0, the same value as
    // being on foot.
    const auto* ride = mount ? getRideDataById(mount->rideid) : nullptr;
    return ride ? ride->fileid : 0;
}

void VXGameRide::loadGameRideData()
{
    {
        Rides rides(rides_, &VXGameRideItemInfo::rideid);
        // SELECT * gives the columns in the order of the CREATE statement: 0 is fRideId, 4 is
        // fRideFildId, and 7 and 8 are the two blobs.
        kTable.load([this, &rides](const SQLiteResult& row) {
            storeRide(rides, {row.getInt(0), row.getString(1), row.getString(2), row.getString(3), row.getInt(4),
                              row.getInt(5), row.getInt(6), readSpan(row.getBlob(7)), readSpan(row.getBlob(8))});
        });
    }
    indexRides();
}

void VXGameRide::indexRides()
{
    positions_.clear();
    // try_emplace keeps the first place of a repeated id: rows with the ids 7, 9, 7 give 7 at 0
    // and 9 at 1.
    for (std::size_t position = 0; position < rides_.size(); ++position)
        positions_.try_emplace(rides_[position].rideid, position);
}

void VXGameRide::storeRide(Rides& rides, VXGameRideItemInfo ride)
{
    // Speeds are kept by figure, so when two rides share a figure the one stored last decides. The
    // entry is written first because the next line moves the ride away.
    speedByFigure_[ride.fileid] = ride.speed;
    rides.merge(std::move(ride));
}

void VXGameRide::onRspGameRideData(const vx::rsp_rides& answer)
{
    // Set before the early return, since an answer that brings nothing to merge still completes
    // the table.
    tableReceived_ = true;
    if (!kTable.merge(answer.lastupdatetime(), answer.rides(), bindRow))
        return;
    Rides rides(rides_, &VXGameRideItemInfo::rideid);
    for (const auto& ride : answer.rides()) {
        storeRide(rides, {ride.rideid(), ride.name(), ride.desc(), ride.image(), ride.fileid(), ride.playercount(),
                          ride.speed(), VXGameFightAttrSpan(ride.fightspanvalue()),
                          VXGameFightAttrSpan(ride.fightspanpercent())});
    }
    indexRides();
}

void VXGameRide::onRspMyRideData(const vx::rsp_myride& answer)
{
    // exchange gives back the old flag, so this is true for the first answer alone.
    const bool first = !std::exchange(myRidesReceived_, true);
    bool riddenExpired = false;
    std::optional<VXGamePlayerRideData> ridden;
    RowIndex mounts(myRides_, &VXGamePlayerRideData::rideid);
    for (const auto& record : answer.rides()) {
        auto* mount = mounts.find(record.rideid());
        if (!mount)
            mount = &mounts.append(toMount(record));
        // Taken before the update overwrites it, so that only the change to expired is announced:
        // timed to expired gives a tip, expired to expired gives none. A mount appended just above
        // already has the record's life, so one that arrives expired stays silent.
        const bool wasExpired = mount->life == VXGamePlayerRideData::kExpired;
        updateMount(*mount, record);
        if (!first && !wasExpired && mount->life == VXGamePlayerRideData::kExpired)
            riddenExpired |= announceExpiry(mount->rideid);
        // Holds a copy, not a pointer, because a later append may move the rows of myRides_. The
        // first ridden mount among the answer's records counts.
        if (!ridden && mount->isRidden())
            ridden = *mount;
    }

    // An answer that is neither the first nor expires the ridden mount leaves the current figure
    // alone. If the ridden mount expired and the answer holds no other ridden one, the figure
    // becomes 0. This must follow the loop, because announceExpiry compares with the old figure.
    if (first || riddenExpired) {
        currentFigureId_ = figureOf(ridden ? &*ridden : nullptr);
        dataObservers_.notify(answer);
    }
}

bool VXGameRide::announceExpiry(int rideId) const
{
    // The tip is shown for whichever mount expired; the own figure reacts only if the mount's
    // figure is the current one.
    screens::tip(text(kRideExpired));
    const auto* ride = getRideDataById(rideId);
    if (!ride || ride->fileid != currentFigureId_)
        return false;
    screens::ownFigure().RideExpire();
    return true;
}

void VXGameRide::onRspRideOperate(const vx::rsp_operate_ride& answer)
{
    // Closed before the result is looked at, so a refused operation does not leave the dialog up.
    // A tip is shown for a refusal too.
    screens::closeWait();
    if (answer.has_tip())
        screens::tip(answer.tip());
    if (!answer.result())
        return;

    {
        // An answer may list every mount: each record finds its own through the index.
        RowIndex mounts(myRides_, &VXGamePlayerRideData::rideid);
        for (const auto& record : answer.rides())
            applyOperation(mounts, answer.type(), record);
    }
    // Worked out anew from the whole list, after all records are applied. With no ridden mount
    // left, findRow gives null and the figure is 0.
    currentFigureId_ = figureOf(findRow(myRides_, &VXGamePlayerRideData::isRidden, true));
    observers_.notify(answer);
}

void VXGameRide::applyOperation(Mounts& mounts, vx::rideoperate_type operation, const vx::obj_myride& record)
{
    // A drop erases whatever the record's own code says. Only a sync looks at that code, to add or
    // update; a sync with another code changes nothing. The remaining operations update the held
    // mount, and a record for a mount that is not held is ignored.
    const bool synced = operation == vx::RIDEOPERATE_TYPE_SYNC;
    if (operation == vx::RIDEOPERATE_TYPE_DROP) {
        mounts.eraseFirst(record.rideid());
    } else if (synced && record.oprate() == vx::obj_myride::MYRIDEOPRATE_ADD) {
        mounts.append(toMount(record));
    } else if (!synced || record.oprate() == vx::obj_myride::MYRIDEOPRATE_UPDATE) {
        if (auto* mount = mounts.find(record.rideid()))
            updateMount(*mount, record);
    }
}
