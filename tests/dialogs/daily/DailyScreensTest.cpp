// The daily activity calendar and what it opens, in the real main scene with the sample role: the stand-in's clock
// says noon, so the quiz, the tower and the treasure hunt are open, and the city master's window is over.

#include "ControlExt/CCCoverLayer.h"
#include "app/GameApp.h"
#include "dialogs/daily/CheckRankLayer.h"
#include "dialogs/daily/DialogActive.h"
#include "dialogs/daily/DialogBuyDaily.h"
#include "dialogs/daily/DialogDailyActive.h"
#include "dialogs/daily/DialogWabao.h"
#include "engine/Files.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "gamebase/Requests.h"
#include "gamebase/msg_comm.pb.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_dailytask.pb.h"
#include "proto/msg_rank.pb.h"
#include "proto/msg_slts.pb.h"
#include "proto/msg_task.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

#include <limits>

using testing::ElementsAre;

namespace {

constexpr int kTreasureDig = 3;
constexpr int kNightPatrol = 5;

// Opens the ranking the way a player does, through the event tab and its button. The calendar has
// to settle first, since the button is looked for on the screen.
void openRank(ScreenTest& test)
{
    DialogDailyActive::open(1, DialogDailyActive::kLimitTab, -1);
    test.settle();
    test.tap("tag:40005");
    test.settle();
}

// The sample role's tracker holds a daily tip that points to the activities.
void openFromTracker(ScreenTest& test)
{
    test.tap("text:Activities");
    test.settle();
}

constexpr int kHarvestFair = 10001;

void openFair(ScreenTest& test)
{
    // The button's hour is counted from the game's clock, which the tests set, and not from that
    // of the machine.
    const int now = GameApp::getInstance()->getSystemTime();
    GameComm::addMenuItemByLuaToMainLayer(kHarvestFair, now, now + 3600);
    test.settle();
    test.tap("tag:10001");
    test.settle();
}

const Catalogue screens(
    "daily",
    {
        {"calendar", "Main menu > Daily", Setting::MainScene,
         opens<DialogDailyActive>(1, DialogDailyActive::kDailyTab, -1)},
        {"calendar_events", "Main menu > Daily > Event", Setting::MainScene,
         opens<DialogDailyActive>(1, DialogDailyActive::kLimitTab, -1)},
        {"calendar_rank", "Main menu > Daily > Event > Ranking", Setting::MainScene, opens<CheckRankLayer>(openRank)},
        {"buy_runs", "Main menu > Daily > Night Patrol > Buy", Setting::MainScene,
         opens<DialogBuyDaily>(2, kNightPatrol)},
        {"buy_runs_none", "Main menu > Daily > a daily without runs to buy", Setting::MainScene,
         opens<DialogBuyDaily>(2, kTreasureDig)},
        {"activity_list", "Task tracker > Activities", Setting::MainScene, opens<DialogActive>(openFromTracker)},
        {"event_list", "The Harvest Fair's button of the top row", Setting::MainScene, opens<DialogActive>(openFair)},
        {"treasure_dig", "Main menu > Daily > Treasure Dig > Go", Setting::MainScene,
         opens<DialogWabao>([](ScreenTest& test) {
             DialogWabao::open(1);
             test.seconds(5);
         })},
    });

class DailyScreens : public MainSceneTest {
protected:
    // The -1 asks for no particular entry, so the calendar chooses for itself: the first entry of
    // the sorted tab that can be shown.
    DialogDailyActive& openCalendar(int tab) { return *show(DialogDailyActive::create(1, tab, -1)); }
};

TEST_F(DailyScreens, TheEventTabSelectsTheFirstEntryAfterSortingAndLabelsEachByItsWindow)
{
    auto& calendar = openCalendar(DialogDailyActive::kLimitTab);
    const auto& entries = calendar.entries(DialogDailyActive::kLimitTab);
    ASSERT_FALSE(entries.empty());
    // An open entry's key is the second of the day at which it begins, and a window that lasts all
    // day begins at 0, so the quiz leads the list.
    EXPECT_EQ(entries.front().sortKey, 0) << "the quiz is open all day";
    EXPECT_EQ(calendar.selectedId(DialogDailyActive::kLimitTab), entries.front().id);
    EXPECT_EQ(entries.back().id, 5) << "the city master's window is over";
    EXPECT_EQ(entries.back().sortKey, ActItem::kOver);
    EXPECT_TRUE(shows("text:Today Ended"));
    EXPECT_TRUE(shows("text:Answer the sage's questions."));
    EXPECT_EQ(findAll("text:Under way").size(), 4u) << "four open now, the noon boss among them";
}

TEST_F(DailyScreens, ACellShowsItsOwnEntryAfterATaskChangeSortsTheEventsAgain)
{
    auto& calendar = openCalendar(DialogDailyActive::kLimitTab);
    ASSERT_EQ(calendar.entries(DialogDailyActive::kLimitTab).at(1).id, 2) << "the tower, open until 14:00";
    // With frames of a minute the 7,260 seconds pass in 121 steps. The clock goes from noon to
    // 14:01, just past the end of the tower's window.
    setFrameSeconds(60);
    seconds(2 * 3600 + 60);
    // Set back before the tap, which should run at the usual pace of frames.
    setFrameSeconds(kFrameSeconds);
    push(gm::rsp_mytask()); // sorts again, with the tower over, and leaves the list
    // Makes sure that the order really changed; otherwise the tap below would prove nothing.
    ASSERT_NE(calendar.entries(DialogDailyActive::kLimitTab).at(1).id, 2);

    // The cell still stands where the old order put it, in second place, where the list now has
    // another entry. The tap must go by the entry that the cell was made for and not by its place.
    tap(find("text:Tower of Trials"));
    settle();
    EXPECT_EQ(calendar.selectedId(DialogDailyActive::kLimitTab), 2);
    EXPECT_TRUE(shows("text:Climb the tower floor by floor."));
}

TEST_F(DailyScreens, ComingBackToTheEventTabDescribesItsEntryAgain)
{
    openCalendar(DialogDailyActive::kLimitTab);
    ASSERT_TRUE(shows("text:Answer the sage's questions."));
    tap("tag:41000"); // the daily tab
    settle();
    ASSERT_TRUE(shows("text:Run errands for the townsfolk of Willow Town."));
    tap("tag:41001");
    settle();
    // The selection of the event tab has not changed meanwhile, so the description must be written
    // anew even though its entry is the same as before.
    EXPECT_TRUE(shows("text:Answer the sage's questions."));
    EXPECT_FALSE(shows("text:Run errands for the townsfolk of Willow Town."));
}

TEST_F(DailyScreens, TheDailyTabMarksBuyableAndExhaustedKindsAndBuyingAddsARun)
{
    auto& calendar = openCalendar(DialogDailyActive::kDailyTab);
    const auto& entries = calendar.entries(DialogDailyActive::kDailyTab);
    ASSERT_EQ(entries.size(), 4u);
    // Night Patrol has used its runs and is the last of the four, because a buyable kind sorts
    // behind the available ones.
    EXPECT_EQ(entries.back().id, kNightPatrol);
    EXPECT_EQ(entries.back().sortKey, ActItem::kCanBuy);
    EXPECT_TRUE(shows("text:Buy 2 more"));

    tap(findAll("text:Night Patrol").back());
    tap("text:Buy");
    settle();
    ASSERT_TRUE(shows("class:DialogBuyDaily"));
    EXPECT_TRUE(shows("text:(0/2)"));
    tap("tag:2"); // OK carries the runs left to buy
    settle();
    EXPECT_EQ(lastSent<vx::req_buydailytask>().dailytasktype(), kNightPatrol);
    EXPECT_FALSE(shows("class:DialogBuyDaily")) << "the changed module closes it";
    // The purchase comes back as a changed record, on which the calendar sorts and labels its
    // entries again without being reopened.
    EXPECT_FALSE(shows("text:Buy 2 more"));
    // entries refers to the calendar's own list, so it already shows the new order. The entry has
    // to be looked up by id, since a key that changed may have moved it.
    const auto patrol = std::ranges::find(entries, kNightPatrol, &ActItem::id);
    ASSERT_NE(patrol, entries.end());
    EXPECT_EQ(patrol->sortKey, ActItem::kAvailable) << "the bought run can be started";
}

TEST_F(DailyScreens, AnEntryWithoutADefinitionAndAConfigurationWithoutTiersShowNothingOfThem)
{
    // The writable path lies before the package.
    engine::files::writePath(engine::files::writablePath() + "conf/DialogDailyActive.conf",
                             "dailycount=2; daily_0_id=42; daily_0_name=Lost Kind; daily_1_id=1; daily_1_name=Errands;"
                             "limitcount=0; awardcount=0");
    auto& calendar = openCalendar(DialogDailyActive::kDailyTab);
    EXPECT_EQ(calendar.entries(DialogDailyActive::kDailyTab).size(), 2u);
    // Kind 42 stays in the list of two but gets no cell, and the selection passes over it to kind
    // 1.
    EXPECT_FALSE(shows("text:Lost Kind"));
    EXPECT_EQ(calendar.selectedId(DialogDailyActive::kDailyTab), 1);
    auto* claim = dynamic_cast<engine::MenuItem*>(find("text:Claim")->parent());
    ASSERT_NE(claim, nullptr);
    EXPECT_FALSE(claim->isEnabled()) << "no tier to take";
    EXPECT_FALSE(shows("picture:NewTask/ntask_pro1.png")) << "nothing to fill";
}

TEST_F(DailyScreens, ABuyBoxForAKindWithoutARecordOffersNothing)
{
    show(DialogBuyDaily::create(2, 99));
    EXPECT_TRUE(shows("text:Today: \""));
    // The OK button's tag is the number of runs left to buy. It is 0 for a kind without a record,
    // and a tap then closes the box without a request.
    tap("tag:0");
    settle();
    EXPECT_FALSE(shows("class:DialogBuyDaily"));
    EXPECT_EQ(sentCount<vx::req_buydailytask>(), 0);
}

// Every sentence of the buy box, read with the sample's texts as a player reads them.
TEST_F(DailyScreens, EverySentenceOfTheBuyBoxReads)
{
    struct Case {
        int kind, price, bought, buyable;
        const char* reads;
    };
    // The order of the cases follows the choice of the sentence. A price of 0 means that runs
    // cannot be bought, even with 2 on offer. As many bought as buyable means done, which includes
    // 0 of 0. What remains asks for the purchase, and kind 4 and the treasure dig have wordings of
    // their own.
    const Case cases[] = {
        {kNightPatrol, 0, 0, 2, "   Today: \"{c #00ff00}Trial{/c}\" runs cannot be bought."},
        {kNightPatrol, 10, 2, 2, "   Today: {c #00ff00}Trial{/c}✓ Done"},
        {kNightPatrol, 10, 0, 0, "   Today: {c #00ff00}Trial{/c}✓ Done"},
        {kNightPatrol, 10, 0, 2,
         "   Today: {c #00ff00}Trial{/c} runs are used up, Cost 10Rubies for one run, Accept ?(0/2)"},
        {4, 20, 1, 3,
         "   Today: {c #00ff00}Trial{/c} runs are used up, Cost 20Rubies each, buy one more run of Trial?(1/3)"},
        {kTreasureDig, 5, 0, 1,
         "   Your digs of {c #00ff00}Trial{/c} are used up, Cost 5Rubies each, buy one more dig?(0/1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogBuyDaily::message(c.kind, "Trial", "Rubies", c.price, c.bought, c.buyable), c.reads)
            << c.kind << " " << c.price << " " << c.bought << "/" << c.buyable;
}

TEST_F(DailyScreens, WithNothingToBuyOkOnlyCloses)
{
    // This kind has a record, unlike the one in the test of kind 99, but no runs on offer; both
    // must end at a tag of 0.
    show(DialogBuyDaily::create(2, kTreasureDig));
    EXPECT_TRUE(shows("text:cannot be bought"));
    tap("tag:0");
    settle();
    EXPECT_FALSE(shows("class:DialogBuyDaily"));
    EXPECT_EQ(sentCount<vx::req_buydailytask>(), 0);
}

TEST_F(DailyScreens, AReachableTierIsTakenAndATakenOneOnlySaysSo)
{
    openCalendar(DialogDailyActive::kDailyTab);
    tap("text:Claim");
    settle();
    // A score of 45 reaches the tiers of 20 and 40; that of 20 is taken.
    EXPECT_THAT(sent<vx::req_recieve_myact>(), testing::SizeIs(1));
    // The sequence counts from 0: the tier of 20 is 0 and already taken, so the first that can be
    // claimed is the tier of 40, number 1.
    EXPECT_EQ(lastSent<vx::req_recieve_myact>().actseq(), 1);
    clearSent();
    auto tiers = findAll("tag:60010001");
    // The pictures of the tiers share one tag, so they are told apart by their place: from left to
    // right they follow the rising tiers, and the first is that of 20.
    std::ranges::sort(tiers, {}, [](const engine::Node* node) { return node->worldBox().x; });
    tap(tiers.front());
    settle();
    EXPECT_THAT(tips(), testing::Contains(testing::HasSubstr("Claimed")));
    EXPECT_EQ(sentCount<vx::req_recieve_myact>(), 0);
}

// Only a flag of 0 takes a reached tier from its picture; any other flag not 1 shows the box's contents.
TEST_F(DailyScreens, AReachedTierOfAnUnknownFlagShowsItsBox)
{
    vx::rsp_myactivity state;
    state.set_userid(ownUserId());
    state.set_playerid(ownPlayerId());
    state.set_actvalue(45);
    // One flag for each tier in order: the tier of 20 is taken, and that of 40, which the score of
    // 45 reaches, has the unknown flag 2.
    for (const int flag : {1, 2, 0, 0, 0})
        state.add_actstatus(flag);
    // Pushed before the calendar opens, so that it draws its tiers from this state from the start.
    push(state);
    openCalendar(DialogDailyActive::kDailyTab);
    auto tiers = findAll("tag:60010001");
    std::ranges::sort(tiers, {}, [](const engine::Node* node) { return node->worldBox().x; });
    ASSERT_GE(tiers.size(), 2u);
    tap(tiers.at(1)); // the tier of 40
    settle();
    EXPECT_EQ(sentCount<vx::req_recieve_myact>(), 0);
    EXPECT_TRUE(shows("class:CCFixBoxInfo"));
}

TEST_F(DailyScreens, TheRankPopupAsksForItsActivitysTableAndClosesOnATouchOutside)
{
    EXPECT_EQ(CheckRankLayer::rankName(3), "klw");
    EXPECT_EQ(CheckRankLayer::rankName(9), "sjdt");
    openRank(*this);
    auto* popup = find<CheckRankLayer>("class:CheckRankLayer");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isWaiting());
    EXPECT_TRUE(shows("text:Alder"));
    // A point near the corner of the window, outside the popup's panel. A touch there has to close
    // it.
    tap(engine::Vec2{5, 5});
    EXPECT_FALSE(shows("class:CheckRankLayer"));
}

TEST_F(DailyScreens, TheQuizTableHasTheLeadersOfTheQuizRankingInTheirOrder)
{
    const auto& quiz = server().table<vx::rsp_rank_all>("ranks/all").dt();
    const auto& table = server().table<gm::rsp_comm_rank>("ranks/activity").rows();
    ASSERT_GE(quiz.size(), 3);
    ASSERT_GE(table.size(), 3);
    // The second cell of a row holds the name. Two separate tables of the server tell of the same
    // quiz, so their leaders must agree, or a player would see two different winners.
    for (int place = 0; place < 3; ++place)
        EXPECT_EQ(table[place].colvalue(1), quiz[place].name()) << "place " << place + 1;
}

TEST_F(DailyScreens, TheRankPopupBandsEveryOtherRowAndSpreadsAShortRowOverTheWidth)
{
    gm::rsp_comm_rank table;
    table.set_namespace_("pdactivity");
    table.set_name("sjdt"); // the quiz, the first event, has no name of its own
    for (const char* title : {"A", "B", "C", "D", "E"})
        table.add_title(title);
    // The first of the 14 rows has 2 cells and the others have 5, fewer and as many as there are
    // titles.
    for (int row = 0; row < 14; ++row) {
        auto& cells = *table.add_rows();
        for (int column = 0; column < (row == 0 ? 2 : 5); ++column)
            cells.add_colvalue(row == 0 ? "short" : "cell");
    }
    answer<gm::req_comm_rank>(table);
    openRank(*this);
    auto* popup = find<CheckRankLayer>("class:CheckRankLayer");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(findAll("picture:roleinfo/banmianbg.png").size(), 7u) << "rows 2, 4, ... 14";
    auto* view = find<engine::ScrollView>("class:ScrollView");
    ASSERT_NE(view, nullptr);
    // A row is 350 / 11 high, about 31.8, so a view of ten rows measures about 318.
    EXPECT_FLOAT_EQ(view->viewSize().height / (350.0f / 11), 10) << "ten rows show at once";
    std::vector<float> xs;
    // Measured from the popup's left edge, so the expected numbers do not depend on where the
    // popup stands in the window.
    for (const auto* cell : findAll("text:short"))
        xs.push_back(cell->worldBox().center().x - popup->worldBox().x);
    std::ranges::sort(xs);
    // Two cells share a width of 420: each gets 210, with centres at 105 and 315. Laid out in the
    // five columns of the other rows they would stand at 42 and 126.
    EXPECT_THAT(xs, ElementsAre(testing::FloatNear(105, 1), testing::FloatNear(315, 1)));
}

TEST_F(DailyScreens, ADigShowsItsFindAndAMonsterIsReportedKilled)
{
    auto* panel = show(DialogWabao::create(1));
    EXPECT_TRUE(panel->isDigging()) << "opening the panel digs at once";
    EXPECT_EQ(panel->digsLeft(), 3);
    // The request leaves when the dig is finished and not when it begins, so the wait goes half a
    // second beyond it.
    seconds(DialogWabao::kDigSeconds + 0.5f);
    EXPECT_EQ(sentCount<vx::req_vxslts>(), 1);
    EXPECT_EQ(panel->digsLeft(), 2);
    EXPECT_TRUE(shows("text:jumps out of the hole"));
    // The monster's fall is reported by the panel on its own, a moment after the find is shown; no
    // tap is needed.
    seconds(2);
    EXPECT_EQ(sentCount<vx::req_vxslts_killmonster>(), 1);
    EXPECT_FALSE(panel->isDigging());

    seconds(1);
    tap(panel->button());
    // One second after that the next dig is still refused with a tip. Three seconds later the same
    // tap is accepted.
    EXPECT_THAT(tips(), testing::Contains(testing::HasSubstr("only just fallen")));
    EXPECT_FALSE(panel->isDigging());
    seconds(3);
    tap(panel->button());
    EXPECT_TRUE(panel->isDigging());
    seconds(DialogWabao::kDigSeconds + 0.5f);
    EXPECT_EQ(lastSent<vx::req_vxslts_bosspoint>().mapid(), 101) << "a boss is given a point on the map";
}

// A role that has no record of the treasure dig.
class WithoutTreasureDig : public ScreenTest {
protected:
    // The base is ScreenTest, so the main scene is entered here and not earlier. The records must
    // be set before that step, or the role would get the usual ones, which include the treasure
    // dig.
    void SetUp() override
    {
        ScreenTest::SetUp();
        vx::rsp_mydailytasktype records;
        records.add_mydailytasktype()->set_dailytasktype(kNightPatrol);
        answer<vx::req_mydailytasktype>(records);
        enter(Setting::MainScene);
    }
};

TEST_F(WithoutTreasureDig, ThePanelShowsNoDigsAndADisabledButton)
{
    auto* panel = show(DialogWabao::create(1));
    EXPECT_EQ(panel->digsLeft(), 0);
    EXPECT_FALSE(panel->isDigging());
    EXPECT_FALSE(panel->button()->isEnabled());
    EXPECT_TRUE(shows("text:Runs( 0 )"));
    // Opening the panel normally digs at once; without a digging record it must not send anything.
    EXPECT_EQ(sentCount<vx::req_vxslts>(), 0);
}

// A role whose night patrol a careless server counts at the ends of the range.
class WithRunsAtTheLimits : public ScreenTest {
protected:
    // Sets a record whose difference does not fit: the largest int less -1 is one more than an int
    // can hold. The price is above 0 so that the runs count as buyable, and the answer is in place
    // before the scene is entered.
    void SetUp() override
    {
        ScreenTest::SetUp();
        vx::rsp_mydailytasktype records;
        auto& patrol = *records.add_mydailytasktype();
        patrol.set_dailytasktype(kNightPatrol);
        patrol.set_canbuycount(std::numeric_limits<int>::max());
        patrol.set_buycount(-1);
        patrol.set_buyarticlesid(10010001);
        patrol.set_buyarticlescount(5);
        answer<vx::req_mydailytasktype>(records);
        enter(Setting::MainScene);
    }
};

TEST_F(WithRunsAtTheLimits, TheRunsLeftToBuySaturate)
{
    show(DialogBuyDaily::create(2, kNightPatrol));
    // Found by its picture, because its tag is the very value under test.
    const auto* ok = find("picture:commBtn/sure.png");
    ASSERT_NE(ok, nullptr);
    const auto* button = ok->parent();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->tag(), std::numeric_limits<int>::max());
}

TEST_F(DailyScreens, ALostDigAnswerLetsGoOfTheCoverWhenTheWaitEnds)
{
    // Set before the panel is made, since the first dig starts with it and its request would
    // otherwise be answered.
    ignore<vx::req_vxslts>();
    auto* panel = show(DialogWabao::create(1));
    seconds(DialogWabao::kDigSeconds + 0.5f);
    // The cover lies over the screen while the answer is awaited. If it stayed after the wait had
    // run out, no touch would reach the panel again.
    ASSERT_TRUE(shows("class:CCCoverLayer"));
    seconds(20);
    EXPECT_FALSE(shows("class:CCCoverLayer"));
    EXPECT_FALSE(panel->isDigging());
    // The player can try again after a lost answer, so the button may not stay disabled.
    EXPECT_TRUE(panel->button()->isEnabled());
}

TEST_F(DailyScreens, TheActivityListRunsItsScriptOnceAndRedrawsOnlyForItsOwnRankTable)
{
    // The kind given as the last argument decides which class create makes; the cast checks that
    // activities give a DialogActive.
    auto* list = dynamic_cast<DialogActive*>(DialogByLua::create(1, "conf/DialogActive.lua", DialogByLua::kActivities));
    ASSERT_NE(list, nullptr);
    show(list);
    EXPECT_TRUE(list->hasRun());
    EXPECT_TRUE(shows("text:Tower of Trials"));
    EXPECT_TRUE(list->isActiveOpenNow(1));
    EXPECT_FALSE(list->isActiveOpenNow(99));
    // Holds the list while it has no parent. Without this reference, leaving the scene could free
    // it before it is added again.
    const engine::Ref<DialogActive> kept = list;
    list->removeFromParent(false); // moved, as the chat window is, without its clean-up
    mainLayer().addChild(list, 100);
    frames(2);
    EXPECT_EQ(findAll("text:Tower of Trials").size(), 1u) << "entering again does not run the script again";

    // This table has the right name, klw, but a foreign namespace, so a list that compared the
    // name alone would wrongly draw it.
    gm::rsp_comm_rank other;
    other.set_namespace_("elsewhere");
    other.set_name("klw");
    other.add_rows()->add_colvalue("1");
    other.mutable_rows(0)->add_colvalue("Nobody");
    push(other);
    EXPECT_FALSE(shows("text:Nobody")) << "another namespace is not this list's table";
    // Asking through the list's own button brings the table of its own namespace, and this one is
    // drawn.
    tap(findAll("text:Ranking").front());
    settle();
    EXPECT_TRUE(shows("text:1. Cedar"));
}

TEST_F(DailyScreens, AnEventButtonOfTheTopRowOpensItsScriptAsAnActivityList)
{
    openFair(*this);
    // The button opens the dialog by itself, so the test reaches it through the shared pointer.
    // The cast shows that an event's script runs as an activity list too.
    auto* list = dynamic_cast<DialogActive*>(DialogByLua::shareDialogLua());
    ASSERT_NE(list, nullptr);
    // The path is made from the activity's id, the same 10001 that serves as the tag of its button
    // in the top row.
    EXPECT_EQ(list->getFilePath(), "conf/10001.lua");
    EXPECT_TRUE(shows("text:The hunt is on now."));
    tap("text:Go");
    settle();
    EXPECT_FALSE(shows("text:The hunt is on now.")) << "the list closes for the walk";
}

} // namespace
