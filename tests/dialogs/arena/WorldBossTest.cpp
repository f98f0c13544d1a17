// The world boss's window, with the stand-in's boss or with states written out here.

#include "dialogs/arena/DialogWorldBoss.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "gamebase/msg_comm.pb.h"
#include "proto/msg_klw.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "server/Session.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

#include <limits>

namespace {

// What the role has done to the boss today, as the stand-in tells it.
constexpr char kStruck[] = "You struck the boss {c #ffd700}3{/c} times today for {c #ffd700}270{/c} damage.";

// Builds a complete answer of the server for one status of the boss. Its 400 of 1,000 hit points
// show as 40.00%, and the times of 3 and 4 seconds are short enough to run out within a test. A
// cdtime of 0 means no cool-down. Tests change single fields of the copy they get before handing
// it to openWith.
vx::rsp_player_klw bossState(int status, int cdtime = 0)
{
    vx::rsp_player_klw answer;
    answer.set_cando(true);
    auto& boss = *answer.mutable_klw();
    boss.set_status(status);
    boss.set_npcid(2002);
    boss.set_sumhp(1000);
    boss.set_curhp(400);
    boss.set_activeendtime(3);
    boss.set_revivetime(4);
    answer.set_playerklwinf(kStruck);
    answer.set_cdtime(cdtime);
    answer.set_cdarticlesid(10020001);
    answer.set_cdarticlescount(100);
    return answer;
}

// The answer has to be set before the window opens, because the window asks for the boss's state
// as soon as it is shown and would otherwise get the server's usual one.
void openWith(ScreenTest& test, const vx::rsp_player_klw& state)
{
    test.answer<vx::req_player_klw>(state);
    DialogWorldBoss::open(1);
    test.settle();
}

// Before the boss's window nobody has struck it: the role's line says so, and the damage table is empty.
void openBeforeTheWindow(ScreenTest& test)
{
    auto state = bossState(DialogWorldBoss::kNotOpen);
    state.set_playerklwinf("No blows struck yet.");
    // A handler is used instead of a fixed message because the reply repeats the namespace and
    // name of the request, so it stands for the very table that was asked for.
    test.answer<gm::req_comm_rank>([](sandbox::Session& session, const gm::req_comm_rank& request) {
        // This is a copy, so clearing its rows leaves the server's own table as it was; the other
        // fields, such as the titles, stay filled.
        auto empty = session.server().table<gm::rsp_comm_rank>("ranks/activity");
        empty.set_namespace_(request.namespace_());
        empty.set_name(request.name());
        empty.clear_rows();
        session.send(empty);
    });
    openWith(test, state);
}

const Catalogue screens(
    "world_boss",
    {
        {"open", "Talk to Scholar Quill", Setting::MainScene, opens<DialogWorldBoss>(1, 1007)},
        {"not_open", "Talk to Scholar Quill before the boss's window", Setting::MainScene,
         opens<DialogWorldBoss>([](ScreenTest& test) { openBeforeTheWindow(test); })},
        {"reviving", "Talk to Scholar Quill while the boss revives", Setting::MainScene,
         opens<DialogWorldBoss>([](ScreenTest& test) { openWith(test, bossState(DialogWorldBoss::kReviving)); })},
        {"over", "Talk to Scholar Quill after the boss's window", Setting::MainScene,
         opens<DialogWorldBoss>([](ScreenTest& test) {
             // Once the boss's window is over, no time is left of it.
             auto state = bossState(DialogWorldBoss::kOver);
             state.mutable_klw()->set_activeendtime(0);
             openWith(test, state);
         })},
        {"cool_down", "Talk to Scholar Quill after a fight", Setting::MainScene,
         opens<DialogWorldBoss>([](ScreenTest& test) { openWith(test, bossState(DialogWorldBoss::kOpen, 30)); })},
    });

TEST(WorldBossTexts, CountDownsRankCellsAndHitPoints)
{
    // 3,725 seconds are 1 hour, 2 minutes and 5 seconds. Only the end of the text is compared,
    // since the words in front depend on the status.
    EXPECT_THAT(DialogWorldBoss::activityTime(DialogWorldBoss::kOpen, 3725), testing::EndsWith("01:02:05"));
    EXPECT_THAT(DialogWorldBoss::activityTime(DialogWorldBoss::kNotOpen, 59), testing::EndsWith("00:00:59"));
    EXPECT_EQ(DialogWorldBoss::rankCell(2, "1000000"), "1000000");
    // In column 2 a million is still written out, and one more is shortened to a text that begins
    // with 100. Column 1 is left alone whatever its size, as the last check shows.
    EXPECT_THAT(DialogWorldBoss::rankCell(2, "1000001"), testing::StartsWith("100"));
    EXPECT_NE(DialogWorldBoss::rankCell(2, "1000001"), "1000001");
    EXPECT_EQ(DialogWorldBoss::rankCell(1, "1000001"), "1000001");
    // Above 21,474,836 hit points an int product overflows; a boss of no hit points is at 0 %.
    EXPECT_DOUBLE_EQ(DialogWorldBoss::percentOf(30000000, 50000000), 60);
    EXPECT_DOUBLE_EQ(DialogWorldBoss::percentOf(5, 0), 0);
    EXPECT_DOUBLE_EQ(DialogWorldBoss::percentOf(5, -3), 0);
}

class WorldBoss : public MainSceneTest {};

TEST_F(WorldBoss, ItPollsAtTheServersIntervalAndStartsTheFight)
{
    auto* window = show(DialogWorldBoss::create(1));
    EXPECT_EQ(sentCount<vx::req_player_klw>(), 1);
    EXPECT_EQ(window->pollInterval(), 30);
    EXPECT_TRUE(shows("text:60.00%"));
    // A second past noon, in the boss's noon window, which ends at one.
    ASSERT_TRUE(shows("text:Ends in"));
    EXPECT_EQ(find<engine::Label>("text:Ends in")->text(), "Ends in 00:59:59");
    // Wholly between the picture's frame and the text panel.
    const engine::Rect ends = find("text:Ends in")->worldBox();
    // The y axis points upwards: the label's top may not rise above the lower edge of the picture,
    // nor its lower edge sink below the top of the panel.
    EXPECT_LE(ends.top(), find("picture:active/boss_bg.png")->worldBox().y);
    EXPECT_GE(ends.y, find("picture:active/hitbg.png")->worldBox().top());
    EXPECT_TRUE(shows("text:Alder"));
    // Three seconds more than the interval make up for the time lost in rounding, yet the wait
    // stays well short of two intervals, so exactly one further request is due.
    seconds(33); // frames count in whole milliseconds, 16 each
    EXPECT_EQ(sentCount<vx::req_player_klw>(), 2);

    ASSERT_TRUE(window->fightButton()->isEnabled());
    tap(window->fightButton());
    settle();
    const auto command = lastSent<vx::req_vxcmd>();
    EXPECT_EQ(command.cmdid(), 5);
    // The whole text is compared, so the order of the keys counts as well as their values.
    EXPECT_EQ(command.param(), "mapid=101&npcid=2002&type=4&actid=3");
}

TEST_F(WorldBoss, AnIntervalTooLongForAnIntOfMillisecondsWaitsWithoutAsking)
{
    vx::rsp_player_klw state = bossState(DialogWorldBoss::kOpen);
    // In milliseconds this is about 1.19 million million, far above the largest int. An interval
    // that wrapped to zero or below would ask again at once, which the two seconds that follow
    // would show.
    state.set_reqcdtime(1194455467);
    openWith(*this, state);
    ASSERT_EQ(sentCount<vx::req_player_klw>(), 1);
    seconds(2);
    EXPECT_EQ(sentCount<vx::req_player_klw>(), 1);
}

TEST_F(WorldBoss, ACoolDownCountsDownAndThenLetsTheFightBeAskedFor)
{
    auto state = bossState(DialogWorldBoss::kOpen, 5);
    // The 3 seconds that bossState gives would run out during the count-down, which takes more
    // than 6 seconds here, and the activity would end in the middle of the test.
    state.mutable_klw()->set_activeendtime(3600);
    openWith(*this, state);
    auto* window = find<DialogWorldBoss>("class:DialogWorldBoss");
    ASSERT_NE(window, nullptr);
    // The button's tag tells its two meanings apart: -1 while the cool-down runs, 1 when a tap
    // asks for the fight.
    EXPECT_EQ(window->fightButton()->tag(), -1);
    clearSent();
    for (const char* shown : {"4", "3", "2", "1", "0"}) {
        // Slightly more than a second lets one tick fall into each step without gathering enough
        // excess over six steps for an extra one.
        seconds(1.05f);
        EXPECT_TRUE(shows(std::string("text:") + shown)) << shown;
    }
    // Replaced before the cool-down ends, because the window then asks for the state again; the
    // old answer would start the 5 seconds anew.
    answer<vx::req_player_klw>(bossState(DialogWorldBoss::kOpen, 0));
    seconds(1.05f);
    EXPECT_EQ(window->fightButton()->tag(), 1);
    EXPECT_TRUE(window->fightButton()->isEnabled());
    EXPECT_GE(sentCount<vx::req_player_klw>(), 1);
}

TEST_F(WorldBoss, AnOverActivityStopsPollingAndAReviveShowsItsCountDown)
{
    openWith(*this, bossState(DialogWorldBoss::kOver));
    auto* window = find<DialogWorldBoss>("class:DialogWorldBoss");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->fightButton()->isEnabled());
    // Over: the overlay says so, and the activity's time line stands still under the picture.
    EXPECT_TRUE(shows("text:Ended"));
    ASSERT_TRUE(shows("text:Ends in"));
    EXPECT_EQ(find<engine::Label>("text:Ends in")->text(), "Ends in 00:00:03");
    // The request made on opening is dropped from the count, so the 0 below speaks of polling
    // alone.
    clearSent();
    seconds(90);
    EXPECT_EQ(sentCount<vx::req_player_klw>(), 0);
    EXPECT_EQ(find<engine::Label>("text:Ends in")->text(), "Ends in 00:00:03");
    // After this the pointer must not be used; the second half looks for its texts on the screen
    // instead.
    window->close();
    settle();

    openWith(*this, bossState(DialogWorldBoss::kReviving));
    EXPECT_TRUE(shows("text:Fallen"));
    EXPECT_TRUE(shows("text:4"));
}

TEST_F(WorldBoss, CountDownsFromTheSmallestTimesEndAtOnce)
{
    // Taking one second from the smallest int would overflow, so a count-down has to see that its
    // time is up before it subtracts. The request sent within the next two seconds shows that the
    // times ended at once.
    auto state = bossState(DialogWorldBoss::kReviving, std::numeric_limits<int>::min());
    state.mutable_klw()->set_revivetime(std::numeric_limits<int>::min());
    state.mutable_klw()->set_activeendtime(std::numeric_limits<int>::min());
    openWith(*this, state);
    ASSERT_TRUE(shows("class:DialogWorldBoss"));
    clearSent();
    seconds(2);
    EXPECT_GE(sentCount<vx::req_player_klw>(), 1);
}

TEST_F(WorldBoss, ABossThatTheNpcTableLacksShowsNoHeadOrName)
{
    auto state = bossState(DialogWorldBoss::kOpen);
    // The boss is looked up by this id. Without a row for it the head and name are left out, while
    // the hit points, which come from the state itself, are still drawn.
    state.mutable_klw()->set_npcid(4242);
    openWith(*this, state);
    EXPECT_FALSE(shows("tag:42007"));
    EXPECT_FALSE(shows("tag:42008"));
    EXPECT_TRUE(shows("text:40.00%"));
}

} // namespace
