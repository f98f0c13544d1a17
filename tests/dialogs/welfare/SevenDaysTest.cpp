// The seven-day objectives with the sample role on day 2: days 1 and 2 each have a reward to take, and each day has a
// group of goals and a half-price group.

#include "dialogs/welfare/DialogActivityNew.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/TableView.h"
#include "gamebase/GameManager.h"
#include "logic/activity/VXGameActivityNewMgr.h"
#include "proto/msg_sevenday.pb.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/MainSceneTest.h"

#include <limits>

namespace {

// Group buttons carry consecutive tags from kFirstGroupTag, so + 1 is the second group; tapping it
// makes selectedGroup() 1.
constexpr int kHalfPriceTab = DialogActivityNew::kFirstGroupTag + 1;

const Catalogue screens("seven_days",
                        {
                            {"goals", "Main menu > 7 Days", Setting::MainScene, opens<DialogActivityNew>(1)},
                            {"half_price", "Main menu > 7 Days > Half Price", Setting::MainScene,
                             opens<DialogActivityNew>([](ScreenTest& test) {
                                 DialogActivityNew::open(1);
                                 test.settle();
                                 // The tap finds the button by its tag, so the dialog has to be
                                 // open and settled first.
                                 test.tap("tag:" + std::to_string(kHalfPriceTab));
                             })},
                            {"later_day", "Main menu > 7 Days > Day 4", Setting::MainScene,
                             opens<DialogActivityNew>([](ScreenTest& test) {
                                 DialogActivityNew::open(1);
                                 test.settle();
                                 // Day tags count from zero: day n has kFirstDayTag + n - 1, which
                                 // makes + 3 day 4.
                                 test.tap("tag:" + std::to_string(DialogActivityNew::kFirstDayTag + 3));
                             })},
                        });

class SevenDays : public MainSceneTest {};

TEST_F(SevenDays, ItOpensOnTheFirstDayWithARewardAndMovesOnWhenItIsTaken)
{
    // Today is day 2, yet the dialog has to open on day 1: a day with a reward to take goes before
    // today, and the earliest such day wins.
    auto* dialog = show(DialogActivityNew::create(1));
    EXPECT_EQ(dialog->selectedDay(), 1);
    EXPECT_EQ(dialog->selectedGroup(), 0);
    ASSERT_NE(dialog->table(), nullptr);
    EXPECT_TRUE(shows("text:12/20")) << "progress of an open goal";
    // A goal can count past its need, here 30 of 10, so a reached goal must drop the text rather
    // than print such a ratio.
    EXPECT_FALSE(shows("text:30/10")) << "none for a goal that is reached";

    // The button that takes a reward has its goal's activity id as tag, and the request must carry
    // the same id.
    tap("tag:102");
    settle();
    EXPECT_EQ(lastSent<vx::req_award>().activityid(), 102);
    EXPECT_EQ(dialog->selectedDay(), 2) << "day 1 has nothing more to take";
}

TEST_F(SevenDays, TheSeventhDayFitsInTheColumnThatDoesNotScroll)
{
    show(DialogActivityNew::create(1));
    auto* column = find<engine::ScrollView>("tag:56200");
    // Day 7 is the seventh tag, hence + 6.
    auto* last = find<engine::MenuItem>("tag:" + std::to_string(DialogActivityNew::kFirstDayTag + 6));
    ASSERT_NE(column, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(column->isTouchEnabled());
    // y grows upward, so this compares the lower edges: a button starting below the column's would
    // be cut off, and with touch disabled nobody could scroll to it.
    EXPECT_GE(last->worldBox().y, column->worldBox().y);
    tap(last);
    EXPECT_EQ(find<DialogActivityNew>("class:DialogActivityNew")->selectedDay(), 7);
}

TEST_F(SevenDays, ALaterDayShowsItsGoalsWithoutProgressAndDisabledButtons)
{
    auto* dialog = show(DialogActivityNew::create(1));
    // Day 4 is later than today, day 2, but its button still has to work so that the player can
    // look ahead.
    tap("tag:" + std::to_string(DialogActivityNew::kFirstDayTag + 3));
    EXPECT_EQ(dialog->selectedDay(), 4);
    auto* take = find<engine::MenuItem>("tag:401");
    ASSERT_NE(take, nullptr);
    EXPECT_FALSE(take->isEnabled());
    EXPECT_TRUE(shows("text:Not yet"));
    EXPECT_FALSE(shows("text:12/80"));
}

// Each test here sets its own answer to the seven-day request and only then enters the main scene.
class SevenDaysOfOwnData : public ScreenTest {};

TEST_F(SevenDaysOfOwnData, ADayWithFewerGroupsStartsOnItsFirst)
{
    vx::rsp_my_seven_day state;
    state.set_nowday(2);
    // Every goal added here has 0 of 1 done and is unreached, so no day has a reward and the
    // choice falls to today. A shop id of 0 leaves withid unset; another value makes the goal a
    // half-price offer.
    const auto add = [&](int id, int day, int tab, const char* name, int shop) {
        auto* item = state.add_items();
        item->set_activityid(id);
        item->set_dayindex(day);
        item->set_tabid(tab);
        item->set_tabname(name);
        item->set_desc("A goal.");
        item->set_docount(0);
        item->set_needcount(1);
        item->set_status(vx::SEVEN_DAY_STATUS_UNREACHED);
        item->set_award(60010001);
        if (shop)
            item->set_withid(shop);
    };
    // Day 1 has two groups and day 2 only one, so group index 1 is valid on the first and past the
    // end on the second.
    add(101, 1, 1, "Goals", 0);
    add(102, 1, 2, "Half Price", 413);
    add(201, 2, 1, "Goals", 0);
    answer<vx::req_my_seven_day>(state);
    enter(Setting::MainScene);

    auto* dialog = show(DialogActivityNew::create(1));
    EXPECT_EQ(dialog->selectedDay(), 2) << "no day has a reward, so today";
    tap("tag:" + std::to_string(DialogActivityNew::kFirstDayTag));
    tap("tag:" + std::to_string(kHalfPriceTab));
    EXPECT_EQ(dialog->selectedGroup(), 1);
    // Going from day 1's second group to day 2 must put the group back to 0; a kept index of 1
    // would have no group to show.
    tap("tag:" + std::to_string(DialogActivityNew::kFirstDayTag + 1));
    EXPECT_EQ(dialog->selectedDay(), 2);
    EXPECT_EQ(dialog->selectedGroup(), 0);
    ASSERT_NE(dialog->table(), nullptr) << "day 2's goals, not day 1's offers";
    EXPECT_TRUE(shows("tag:201"));
}

TEST_F(SevenDaysOfOwnData, ALongListOfDaysOpensAndTakesItsAnswerInTimeOfItsLength)
{
    // A goal a day, only that of the last day reached.
    const auto daysUpTo = [](int last) {
        // With only the last day reached, a search for the first day with a reward has to pass
        // over every other day, the longest way for each length.
        vx::rsp_my_seven_day state;
        state.set_nowday(last);
        for (int day = 1; day <= last; ++day) {
            auto* item = state.add_items();
            item->set_activityid(1'000 + day);
            item->set_dayindex(day);
            item->set_tabid(1);
            item->set_tabname("Goals");
            item->set_desc("A goal.");
            item->set_docount(0);
            item->set_needcount(1);
            item->set_status(day == last ? vx::SEVEN_DAY_STATUS_REACHED : vx::SEVEN_DAY_STATUS_UNREACHED);
            item->set_award(60010001);
        }
        return state;
    };
    answer<vx::req_my_seven_day>(daysUpTo(7));
    enter(Setting::MainScene);
    auto* dialog = show(DialogActivityNew::create(1));
    EXPECT_EQ(dialog->selectedDay(), 7) << "the first day with a reward";
    // The small dialog goes before the measured runs, which open and remove their own.
    dialog->removeFromParent();

    expectLinearGrowth("the seven days", 12'000, [&](int length) {
        // Building and pushing the state stay outside the timed part, so only the dialog's own
        // work counts.
        const auto state = daysUpTo(length);
        push(state);
        return secondsOf([&] {
            dialog = DialogActivityNew::open(1);
            // The same state arrives again while the dialog is open, so the time covers the
            // handling of an answer as well as the opening.
            GameManager::getInstance()->dispatch(state);
            dialog->removeFromParent();
        });
    });
    // The last run leaves a state of 12,000 days in the manager: one reward on the last day, none
    // on the day before it.
    EXPECT_EQ(VXGameActivityNewMgr::getInstance()->getDayHaveAwardCnt(12'000), 1);
    EXPECT_EQ(VXGameActivityNewMgr::getInstance()->getDayHaveAwardCnt(11'999), 0);
}

TEST_F(SevenDaysOfOwnData, ACurrentDayOutsideTheDaysSentChoosesNoDay)
{
    vx::rsp_my_seven_day state;
    auto* item = state.add_items();
    item->set_activityid(101);
    item->set_dayindex(1);
    item->set_tabid(1);
    item->set_tabname("Goals");
    item->set_desc("A goal.");
    item->set_docount(0);
    item->set_status(vx::SEVEN_DAY_STATUS_UNREACHED);
    item->set_award(60010001);
    // The main scene is entered with a valid current day; the loop then replaces it with values
    // that are not among the days sent.
    state.set_nowday(1);
    answer<vx::req_my_seven_day>(state);
    enter(Setting::MainScene);

    // With day 1 alone sent, 2 and 0 lie just beyond either end, while the largest and smallest
    // int would overflow in a careless day + 1 or day - 1.
    for (const int today : {std::numeric_limits<int>::max(), 2, 0, -1, std::numeric_limits<int>::min()}) {
        state.set_nowday(today);
        push(state);
        auto* dialog = show(DialogActivityNew::create(1));
        // -1 means that no day is chosen; the tap below shows that the dialog can still be used
        // from there.
        EXPECT_EQ(dialog->selectedDay(), -1) << today;
        tap("tag:" + std::to_string(DialogActivityNew::kFirstDayTag));
        EXPECT_EQ(dialog->selectedDay(), 1) << today;
        // Removed in each round, so that the next tap by tag cannot land on the dialog of the
        // round before.
        dialog->removeFromParent();
        settle();
    }
}

} // namespace
