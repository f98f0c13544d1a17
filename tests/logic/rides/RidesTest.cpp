/*
 * Tests the ride data of a role, the movement speeds that follow from it and the reading of ride
 * figures. Answers and pushed changes go to one model, which finds mounts by ride id, tells its
 * observers and derives the figure now ridden; speeds are looked up by figure id instead. The
 * figure tests use a separate manager that reads skeletons in the background. Ride data has to be
 * loaded again after a login.
 */
#include "logic/rides/VXGameRide.h"
#include "logic/rides/VXRideSpineMgr.h"

#include "gamebase/GameComm.h"
#include "gamebase/GameManager.h"
#include "gamebase/GamePlayer.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "proto/msg_ride.pb.h"
#include "proto/obj_team.pb.h"
#include "support/LoggedInTest.h"
#include "support/ProcessorTime.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using testing::ElementsAre;

// Far above the ride ids of the other tests, so that an added mount does not fall on one already
// held; the count checks rely on that.
constexpr int kFirstId = 1'000'000;
constexpr int kMany = 40'000;
// Added by the update, so the end time proves that it ran: the last of 40,000 mounts goes from
// 40000 to 41000.
constexpr int kLater = 1'000;
// Below this the times are too short to compare.
constexpr double kFloorSeconds = 1;

class RidesTest : public LoggedInTest {
protected:
    // Starts the load with initDefaultValue and settles so that the answers are in. The data is
    // looked up again for the returned reference, and a test that logs in again calls this anew.
    VXGameRide& loadRides()
    {
        roleData<VXGameRide>().initDefaultValue();
        settle();
        return roleData<VXGameRide>();
    }
};

TEST_F(RidesTest, TheRiddenMountLastsOverALoginAndExpiresOnce)
{
    loadRides().onReqRideOperate(104, vx::RIDEOPERATE_TYPE_RIDE);
    settle();
    EXPECT_EQ(roleData<VXGameRide>().getCurRideFigureId(), 4);
    logOut();
    logIn();

    auto& rides = loadRides();
    EXPECT_EQ(rides.getCurRideFigureId(), 4);
    EXPECT_EQ(rides.getRideDataById(104)->fixSpan.hp, 400);
    EXPECT_EQ(GameComm::getMoveSpeed(4), 380);
    EXPECT_EQ(GameComm::getMoveSpeed(77), 300);

    vx::rsp_myride expiry;
    auto& mount = *expiry.add_rides();
    mount.set_rideid(104);
    mount.set_life(vx::obj_myride::MYRIDELIFE_EXPIRE);
    shown.calls.clear();
    // The second push repeats the same expiry, yet one tip and one call are expected: a mount
    // already expired is not announced again.
    push(expiry);
    push(expiry);
    EXPECT_THAT(shown.tips, ElementsAre("Your mount has expired."));
    EXPECT_THAT(shown.calls, ElementsAre("RideExpire"));
    EXPECT_EQ(rides.getCurRideFigureId(), 0);

    rides.onReqRideOperate(104, vx::RIDEOPERATE_TYPE_DROP);
    settle();
    EXPECT_EQ(rides.getMyRideDataByRideId(104), nullptr);
}

// The walking speed is 300 plus the table's bonus, and a table may name any bonus.
TEST_F(RidesTest, AHugeSpeedBonusGivesTheHighestSpeed)
{
    loadRides();
    vx::rsp_rides table;
    auto& ride = *table.add_rides();
    ride.set_rideid(991);
    ride.set_fileid(91);
    // Adding 300 to the largest int would overflow, so the sum has to stop at 2147483647. The
    // lookup goes by file id 91, not by ride id 991.
    ride.set_speed(2147483647);
    table.set_lastupdatetime(1);
    push(table);
    EXPECT_EQ(GameComm::getMoveSpeed(91), 2147483647);
}

// A pushed change says per entry what happened to it; a refusal only shows its tip.
TEST_F(RidesTest, PushedChangesFollowTheMarkOfEachEntry)
{
    auto& rides = loadRides();
    EXPECT_TRUE(shown.tips.empty()) << "the first answer lists an expired mount";
    int heard = 0;
    const auto observer = rides.regObserver(MakeDelegate([&] { ++heard; }));

    using Mount = vx::obj_myride;
    vx::rsp_operate_ride pushed;
    pushed.set_result(true);
    pushed.set_type(vx::RIDEOPERATE_TYPE_SYNC);
    for (const auto& [rideId, mark] : {std::pair{105, Mount::MYRIDEOPRATE_ADD},
                                       {101, Mount::MYRIDEOPRATE_UPDATE},
                                       {104, Mount::MYRIDEOPRATE_DELETE}}) {
        auto& mount = *pushed.add_rides();
        mount.set_rideid(rideId);
        mount.set_oprate(mark);
        mount.set_status(rideId == 105 ? Mount::MYRIDESTATUS_RIDING : Mount::MYRIDESTATUS_REST);
        mount.set_endtime(5);
    }
    push(pushed);
    // Mount 105 is added and ridden. Mount 104, although marked as deleted, stays with its old end
    // time in this answer of type SYNC; the test of many mounts removes its own with type DROP.
    EXPECT_EQ(rides.getMyRideCount(), 4);
    EXPECT_EQ(rides.getMyRideDataByRideId(101)->endtime, 5);
    EXPECT_EQ(rides.getMyRideDataByRideId(101)->life, Mount::MYRIDELIFE_ALWAYSLIFE);
    EXPECT_EQ(rides.getMyRideDataByRideId(104)->endtime, 2100000000);
    EXPECT_EQ(rides.getCurRideFigureId(), 5);

    vx::rsp_operate_ride refusal;
    refusal.set_result(false);
    refusal.set_type(vx::RIDEOPERATE_TYPE_DISMOUNT);
    refusal.add_rides()->set_rideid(105);
    refusal.mutable_rides(0)->set_status(Mount::MYRIDESTATUS_REST);
    refusal.set_tip("Not now.");
    push(refusal);
    EXPECT_THAT(shown.tips, ElementsAre("Not now."));
    EXPECT_EQ(rides.getCurRideFigureId(), 5);
    EXPECT_EQ(heard, 1);

    // The same message, now accepted and without a tip, takes effect: the rider dismounts and the
    // observer hears a second time. The refusal had changed neither.
    refusal.set_result(true);
    refusal.clear_tip();
    push(refusal);
    EXPECT_EQ(rides.getCurRideFigureId(), 0);
    EXPECT_EQ(heard, 2);
}

// An answer may list every mount: each record finds its own by id, in time that grows with the answer.
TEST_F(RidesTest, ChangesToManyMountsAreTakenInTheirLength)
{
    auto& rides = loadRides();
    const int held = rides.getMyRideCount();
    const auto answer = [](vx::rideoperate_type type, vx::obj_myride::MYRIDEOPRATE mark, int count) {
        vx::rsp_operate_ride changes;
        changes.set_result(true);
        changes.set_type(type);
        // Last added first, so that a scan from the front would pass every other mount.
        for (int i = count - 1; i >= 0; --i) {
            auto& mount = *changes.add_rides();
            mount.set_rideid(kFirstId + i);
            mount.set_oprate(mark);
            mount.set_status(vx::obj_myride::MYRIDESTATUS_REST);
            mount.set_endtime(i + 1);
        }
        return changes;
    };
    auto& hub = *GameManager::getInstance();
    const auto seconds = [&](int count) {
        const auto added = answer(vx::RIDEOPERATE_TYPE_SYNC, vx::obj_myride::MYRIDEOPRATE_ADD, count);
        auto changed = answer(vx::RIDEOPERATE_TYPE_SYNC, vx::obj_myride::MYRIDEOPRATE_UPDATE, count);
        for (auto& mount : *changed.mutable_rides())
            mount.set_endtime(mount.endtime() + kLater);
        const auto dropped = answer(vx::RIDEOPERATE_TYPE_DROP, vx::obj_myride::MYRIDEOPRATE_DELETE, count);
        // Building the messages lies outside the clock, and so do the checks between the two timed
        // parts.
        const double start = threadSeconds();
        hub.dispatch(added);
        hub.dispatch(changed);
        const double took = threadSeconds() - start;
        EXPECT_EQ(rides.getMyRideCount(), held + count);
        EXPECT_EQ(rides.getMyRideDataByRideId(kFirstId + count - 1)->endtime, count + kLater);
        const double dropStart = threadSeconds();
        hub.dispatch(dropped);
        const double all = took + threadSeconds() - dropStart;
        EXPECT_EQ(rides.getMyRideCount(), held);
        EXPECT_EQ(rides.getMyRideDataByRideId(kFirstId), nullptr);
        return all;
    };
    const double quarter = seconds(kMany / 4);
    const double whole = seconds(kMany);
    // Four times the mounts should take about four times as long, and a scan per record about
    // sixteen. The limit of eight lies between: a quarter run of 0.2 s allows 1.6 s.
    EXPECT_TRUE(whole < kFloorSeconds || whole < 8 * quarter) << quarter << " s, then " << whole << " s";
}

TEST_F(RidesTest, ASkeletonIsReadOnceInTheBackground)
{
    auto& figures = *VXRideSpineMgr::getInstance();
    figures.loadRideDirectionData();
    const std::string name = figures.getRideDirectionData(2, 5)->skeletonName;
    EXPECT_EQ(figures.getRideSpineData(name), nullptr);
    EXPECT_FALSE(figures.addRideSpineData(name));
    EXPECT_TRUE(runUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return figures.getRideSpineData(name) != nullptr;
    }));
}

TEST_F(RidesTest, RidersKeepMoreSpaceTheLargerTheirMounts)
{
    const auto& figures = *VXRideSpineMgr::getInstance();
    EXPECT_EQ(figures.getRideSpace(9001, 19001), 64);
    shown.rideFigureId = 2;
    EXPECT_EQ(figures.getRideSpace(kUserId, kPlayerId, 5), 170);
}

TEST_F(RidesTest, ATeamMovesAtTheSpeedOfItsSlowestMount)
{
    loadRides();
    vx::obj_team team;
    team.add_userid(kUserId);
    team.add_playerid(kPlayerId);
    // Two user ids now stand against one player id, so a walk over the members must not read past
    // the shorter list.
    team.add_userid(9001); // without a player id
    shown.rideFigureId = 2;
    auto& figures = *VXRideSpineMgr::getInstance();
    EXPECT_EQ(figures.changeRideMoveSpeed(team, 1), 350);

    roleData<VXGamePlayerRoomList>().appendRoom("ROOM_SCENE");
    shown.calls.clear();
    EXPECT_EQ(figures.changeRideMoveSpeed(team, 1), 320);
    EXPECT_THAT(shown.calls, ElementsAre("setMoveSpeed 320", "playerContinueMoveWhenRiding"));
}

TEST(RideFiguresTest, TablesEndAtAnEmptyLineAndSurviveShortOnes)
{
    // Row 2 is short and gets the scale 1. Row 3 stands behind the empty line and is not read, so
    // two figures remain. The carriage return after row 1 does not spoil its last number, 5.
    const auto figures = parseRideFigures("1 a b c 2 3 4 5\r\n2 d e f\n\n3 g h i\n");
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures.at(1).position.y, 5);
    EXPECT_EQ(figures.at(2).scaleX, 1);

    // A block gives a key, a row count and its rows. Block 7 announces one row, and the row
    // numbered 2 is not found. Block 8 announces 2000000000 rows but holds two, so the count alone
    // must not decide how much is reserved or read.
    const auto directions = parseRideDirections("7\n1\n2 a b c\n\n8\n2000000000\n0 a b c 1 1 0 0 30\n1 d e f\n");
    EXPECT_EQ(directions.at(7).find(2), nullptr);
    EXPECT_EQ(directions.at(8).find(0)->height, 30);
    EXPECT_EQ(directions.at(8).find(3), nullptr);
}

} // namespace
