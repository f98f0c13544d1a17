/*
 * Checks when the position of the own figure is reported to the server and what the report
 * contains. Time passes through director ticks of half a second, and the fake screens supply the
 * scene, map and position. The synchroniser keeps its elapsed time between calls of the helper, so
 * the order of the expectations matters.
 */
#include "engine/Director.h"
#include "logic/map/CCVXGameMoveSync.h"
#include "proto/msg_scene.pb.h"
#include "support/LoggedInTest.h"

using screens::SceneKind;

namespace {

class MoveSyncTest : public LoggedInTest {
protected:
    void SetUp() override
    {
        LoggedInTest::SetUp();
        ignore<vx::req_playerpos>();
        shown.mapId = 101;
        CCVXGameMoveSync::getInstance()->onActive();
    }

    // Counts the reports of these ticks alone. Time left from an earlier call still counts: three
    // ticks make 1.5 seconds and give no report, and one more tick then gives the first.
    int reportsInHalfSeconds(int count)
    {
        clearSent();
        for (int i = 0; i < count; ++i)
            engine::director().tick(0.5F);
        return sentCount<vx::req_playerpos>();
    }
};

TEST_F(MoveSyncTest, ReportsAfterMoreThanASecondAndAHalfInTheMainAndFightScenes)
{
    shown.position = {120.9F, -3.7F};
    EXPECT_EQ(reportsInHalfSeconds(3), 0);
    EXPECT_EQ(reportsInHalfSeconds(1), 1);
    const auto report = lastSent<vx::req_playerpos>();
    EXPECT_EQ(report.mapid(), 101);
    EXPECT_EQ(report.pos().playerid(), 20001);
    // The fraction is cut towards zero, so -3.7 becomes -3 and not -4.
    EXPECT_EQ(report.pos().poitx(), 120);
    EXPECT_EQ(report.pos().poity(), -3);

    // A server may have put the figure anywhere.
    shown.position = {2147483647.0F, -3e38F};
    EXPECT_EQ(reportsInHalfSeconds(4), 1);
    // Values outside the range of int are held at its limits. As a float, 2147483647 is already
    // rounded up to 2147483648.
    EXPECT_EQ(lastSent<vx::req_playerpos>().pos().poitx(), 2147483647);
    EXPECT_EQ(lastSent<vx::req_playerpos>().pos().poity(), -2147483647 - 1);
    shown.position = {120.9F, -3.7F};

    shown.running = SceneKind::MapChange;
    EXPECT_EQ(reportsInHalfSeconds(4), 0);
    shown.running = SceneKind::Fight;
    // The two seconds spent in the map change do not count, or the first tick in the fight would
    // already report.
    EXPECT_EQ(reportsInHalfSeconds(3), 0);
    EXPECT_EQ(reportsInHalfSeconds(1), 1);

    CCVXGameMoveSync::onRemove();
    EXPECT_EQ(reportsInHalfSeconds(8), 0);
}

TEST_F(MoveSyncTest, AsksToBeSparedMonstersOnlyOnTheWaySomewhere)
{
    // The current map is 101. The flag is expected when the figure walks a path without
    // patrolling, or patrols with a target on another map, such as 102.
    const struct {
        bool walking, patrolling;
        std::optional<int> target;
        bool spared;
    } cases[] = {
        {false, false, {}, false}, {true, true, {}, false}, {true, true, 101, false},
        {true, true, 102, true},   {true, false, {}, true},
    };
    for (const auto& [walking, patrolling, target, spared] : cases) {
        shown.walkingPath = walking;
        shown.patrolling = patrolling;
        shown.autoFightMapId = target;
        ASSERT_EQ(reportsInHalfSeconds(4), 1);
        EXPECT_EQ(lastSent<vx::req_playerpos>().has_notriggermonter(), spared);
    }

    // The last case would set the flag, yet an immediate report leaves it out.
    CCVXGameMoveSync::getInstance()->reportImmediately();
    EXPECT_FALSE(lastSent<vx::req_playerpos>().has_notriggermonter());
}

} // namespace
