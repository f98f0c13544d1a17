/*
 * Checks the managers behind activities, seven-day goals, check-in, festival, online awards, timed
 * events, the prize wheel and city masters. The managers are singletons: a test sends their
 * requests, calls settle() to let the server's answers in, and then reads their state. Notices are
 * pushed as if the server had sent them unasked, and answer() replaces what it will reply to the
 * next request. Two tests also measure that a count grows no faster than its list.
 */
#include "device/Analytics.h"
#include "gamebase/GameManager.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/activity/VXGameActivityNewMgr.h"
#include "logic/activity/VXGameCityMasterMgr.h"
#include "logic/activity/VXGameFestivalActMgr.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"
#include "logic/activity/VXGameTurnTableMgr.h"
#include "logic/rewards/VXGameCheckInMgr.h"
#include "logic/rewards/VXGameOnLineMgr.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_checkin.pb.h"
#include "proto/msg_citymaster.pb.h"
#include "proto/msg_festival.pb.h"
#include "proto/msg_online.pb.h"
#include "proto/msg_operationactivity.pb.h"
#include "proto/msg_sevenday.pb.h"
#include "support/Growth.h"
#include "support/ItemsTest.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

class ActivitiesTest : public ItemsTest {
protected:
    // Asks for the role's activities and for the plan of their time windows, and returns only when
    // both answers are in. A test that pushes its own plans does so after this call, so that the
    // server's answer cannot overwrite them.
    VXGameActivityMgr& loadActivities()
    {
        auto& activities = *VXGameActivityMgr::getInstance();
        activities.onReqMyActivityInfos();
        activities.onReqActivityPlan();
        settle();
        return activities;
    }
};

TEST_F(ActivitiesTest, TierRewardsFollowTheScoreAndIgnoreTiersThatDoNotExist)
{
    auto& activities = loadActivities();
    EXPECT_TRUE(activities.hasActAward());
    vx::rsp_recieve_myact granted;
    granted.set_result(true);
    // Neither -1 nor 5 is a tier of the list. A grant for them must leave the waiting reward
    // alone, which the second check of hasActAward() confirms before the real claim of tier 1.
    for (const int tier : {-1, 5}) {
        granted.set_actseq(tier);
        push(granted);
    }
    EXPECT_TRUE(activities.hasActAward());

    activities.onReqRecieveMyact(1);
    settle();
    EXPECT_EQ(activities.getStatusByIndex(1), 1);
    EXPECT_FALSE(activities.hasActAward());
}

TEST_F(ActivitiesTest, ChangesKeepOtherFieldsAndSwitchTheNoticeButton)
{
    auto& activities = loadActivities();
    int heard = 0;
    const auto subscription = activities.appendDelegate(MakeDelegate([&] { ++heard; }), VXGameActivityMgr::kActivities);
    vx::rsp_activityinf notice;
    for (const int id : {1, 3, 99})
        notice.add_activityinf()->set_activityid(id);
    // Status 2 switches the tip on and status 1 switches it off. Activity 99 gets no status, so it
    // is added and heard but no tip call is made for it.
    notice.mutable_activityinf(0)->set_status(2);
    notice.mutable_activityinf(1)->set_status(1);
    shown.calls.clear();
    push(notice);

    EXPECT_EQ(heard, 3);
    // The flag may have been written as a number or as a word, so the patterns take both.
    EXPECT_THAT(shown.calls,
                ElementsAre(MatchesRegex("showActivityTip 1 (1|true)"), MatchesRegex("showActivityTip 3 (0|false)")));
    // The notice carried only the id and the status, so the name from the first load must still be
    // there.
    EXPECT_EQ(activities.getInfoById(1)->getName(), "Town Quiz");
    EXPECT_NE(activities.getInfoById(99), nullptr);
}

TEST_F(ActivitiesTest, WindowsAreJudgedByTheLocalTimeOfDay)
{
    vx::rsp_activityplan plans;
    // The ticks are seconds since local midnight, and noon is 43200. The clock stands just past
    // it: a window that ends at 43199 is over, while 43000 to 44000 is open.
    for (const auto& [id, begin, end] : {std::tuple(1, 72000, 75000),
                                         {1, 36000, 37000},
                                         {1, 36000, 38000},
                                         {2, 100, 200},
                                         {2, 300, 43199},
                                         {3, 43000, 44000}}) {
        auto& plan = *plans.add_activityplans();
        plan.set_actid(id);
        plan.set_begintick(begin);
        plan.set_endtick(end);
    }
    auto& activities = loadActivities();
    push(plans);
    // An answer without plans leaves those already held in place, or all the checks below would
    // find nothing.
    push(vx::rsp_activityplan());

    // A begin of -1 asks for no particular start and gives the window that ends at 38000. A begin
    // of 36000 fits two windows, and the first of them, ending at 37000, is taken.
    EXPECT_EQ(activities.getActivityPlan(1, -1)->endTick, 38000);
    EXPECT_EQ(activities.getActivityPlan(1, 36000)->endTick, 37000);
    EXPECT_FALSE(activities.hasActivityPlan(1, 5));
    // Windows are counted only for an activity that has none left today. Both windows of activity
    // 2 are over and give 2; activity 1 has two ended ones as well, but its window from 72000 is
    // still to come.
    EXPECT_EQ(activities.getOverTimeActivityPlanCount(), 2);
    std::vector<VXGameObjActivityPlan> open;
    activities.getCurTimeActivityPlan(open);
    EXPECT_THAT(open, ElementsAre(VXGameObjActivityPlan{3, 43000, 44000}));

    // Two windows of each activity, both ended for every other one.
    int over = 0;
    expectLinearGrowth("the windows over for today", 40'000, [&](int length) {
        vx::rsp_activityplan many;
        for (int i = 0; i < length; ++i) {
            auto& plan = *many.add_activityplans();
            plan.set_actid(100 + i / 2);
            plan.set_begintick(100);
            // Activities with an odd i / 2 end at 200, the others stay open until 80,000. Of
            // 40,000 windows, 20,000 therefore belong to activities that are over.
            plan.set_endtick(i / 2 % 2 ? 200 : 80'000);
        }
        GameManager::getInstance()->dispatch(many);
        // Only the count is timed; building and dispatching the message stay outside.
        return secondsOf([&] { over = activities.getOverTimeActivityPlanCount(); });
    });
    EXPECT_EQ(over, 20'000);
}

TEST_F(ActivitiesTest, HandingInNeedsTheCollectStep)
{
    auto& activities = loadActivities();
    int heard = 0;
    const auto subscription = activities.appendDelegate(MakeDelegate([&] { ++heard; }), VXGameActivityMgr::kHandedIn);
    // The first hand-in comes before the collect step and must not be heard. Only the one after
    // onReqDbdrCollect() is, which gives the single call.
    activities.onReqDbdrOver(4);
    activities.onReqDbdrCollect(4);
    activities.onReqDbdrOver(4);
    settle();

    EXPECT_EQ(heard, 1);
    const auto& step = *activities.getInfoById(4)->getDbdr();
    EXPECT_EQ(step.wanted, (articleItem{14000001, 3}));
    EXPECT_THAT(step.awards, ElementsAre(articleItem{10010001, 3000}));
}

TEST_F(ActivitiesTest, ManagersThatOutliveALoginForgetTheLastRole)
{
    auto& activities = loadActivities();
    auto& online = *VXGameOnLineMgr::getInstance();
    auto& events = *VXGameOpreationActivityMgr::getInstance();
    online.initDefaultData();
    events.onReqMyOptAct();
    settle();
    ASSERT_TRUE(activities.isComplete() && online.isComplete() && events.isComplete());

    vx::rsp_myactivity fewer;
    fewer.add_actstatus(0);
    // The second round of answers is smaller than the first: one status and otherwise nothing.
    // Whatever else is found afterwards would be left over from the first round.
    answer<vx::req_myactivity>(fewer);
    answer<vx::req_online>(vx::rsp_online());
    answer<vx::req_myoptact>(vx::rsp_myoptact());
    activities.onReqMyActivityInfos();
    online.initDefaultData();
    events.onReqMyOptAct();
    // Checked before settle(): the managers drop their old state when they send the request, not
    // when the answer comes.
    EXPECT_FALSE(activities.isComplete() || online.isComplete() || events.isComplete());
    settle();
    // Lets the online clock run while there is no award, which must not make one ready to take.
    seconds(2);

    EXPECT_EQ(activities.getActiveCount(), 0);
    EXPECT_EQ(activities.getStatusCount(), 1);
    EXPECT_EQ(activities.getCurActValue(), 0);
    EXPECT_EQ(events.getObjMyOptActCount(), 0);
    EXPECT_FALSE(online.canTakeOnlineAward());
    EXPECT_EQ(online.getBox(), nullptr);
    // With nothing to take, no request may go out that would leave the waiting display up.
    online.reqTakeAward();
    EXPECT_FALSE(shown.waiting);
}

TEST_F(ActivitiesTest, SevenDayRewardsComeFirstUntilTheyAreTaken)
{
    auto& week = *VXGameActivityNewMgr::getInstance();
    week.onReqActivityNew();
    settle();
    // The arguments are the day, the group and the item in it. Goal 102 leads while its reward
    // waits, and 101 moves to the front once 102 is taken.
    EXPECT_EQ(week.getActivityObj(1, 0, 0)->getActivityId(), 102);
    EXPECT_EQ(week.getAvtivityHaveAwardCnt(), 2);
    EXPECT_FALSE(week.isGroupShopHalf(1, 0));
    EXPECT_TRUE(week.isGroupShopHalf(1, 1));

    week.onReqTakeAward(102);
    // The waiting display stays up from the request until its answer, so it has to be checked on
    // both sides of settle().
    EXPECT_TRUE(shown.waiting);
    settle();
    EXPECT_FALSE(shown.waiting);
    EXPECT_EQ(week.getActivityObj(1, 0, 0)->getActivityId(), 101);
    EXPECT_FALSE(week.isDayComplete(1));

    vx::rsp_my_seven_day notice;
    // The record is first copied whole from the server's table, then changed through the reference
    // into the notice. For a goal that is already known only the new status counts, and the
    // changed text is dropped.
    auto& goal = *notice.add_items() = server().table<vx::rsp_my_seven_day>("activity/seven_days").items(0);
    goal.set_status(vx::SEVEN_DAY_STATUS_TAKEN);
    goal.set_desc("ignored");
    push(notice);
    EXPECT_TRUE(week.isDayComplete(1));
    EXPECT_EQ(week.getActivityObj(1, 0, 0)->getDesc(), "Win 20 fights.");
}

// A goal that reaches its reward comes last among the waiting rewards, one that is taken first among the taken ones:
// the goals are sorted after each record, keeping the order of equals.
TEST_F(ActivitiesTest, SevenDayGoalsAreSortedAsEachRecordComes)
{
    auto& week = *VXGameActivityNewMgr::getInstance();
    week.onReqActivityNew();
    settle();
    // None of the server's goals lies on this day, so the orders below hold only the goals pushed
    // here.
    constexpr int kDay = 8;
    // Puts the changes into one notice in the order given. The same goal may appear twice, as the
    // order of the records decides the result.
    const auto goals = [](std::initializer_list<std::pair<int, vx::SEVEN_DAY_STATUS>> changes) {
        vx::rsp_my_seven_day notice;
        for (const auto& [id, status] : changes) {
            auto& goal = *notice.add_items();
            goal.set_dayindex(kDay);
            goal.set_tabid(1);
            goal.set_tabname("Growth");
            goal.set_activityid(id);
            goal.set_status(status);
            goal.set_desc("goal");
            goal.set_award(1);
            goal.set_docount(0);
            goal.set_needcount(1);
            goal.set_withid(0);
        }
        return notice;
    };
    const auto order = [&] {
        std::vector<int> ids;
        for (int item = 0; item < week.getGroupItemCount(kDay, 0); ++item)
            ids.push_back(week.getActivityObj(kDay, 0, item)->getActivityId());
        return ids;
    };
    using enum vx::SEVEN_DAY_STATUS;
    // The three new goals stand as 1, 2, 3. When 3 is reached it moves to the front, giving 3, 1,
    // 2, and when 1 is reached it stays behind 3. A single sort at the end would give 1, 3, 2
    // instead.
    push(goals({{1, SEVEN_DAY_STATUS_UNREACHED},
                {2, SEVEN_DAY_STATUS_UNREACHED},
                {3, SEVEN_DAY_STATUS_UNREACHED},
                {3, SEVEN_DAY_STATUS_REACHED},
                {1, SEVEN_DAY_STATUS_REACHED}}));
    EXPECT_THAT(order(), ElementsAre(3, 1, 2));
    // Goal 4 is added at the end as taken. Then 3 is taken and falls behind 1 and 2, but stays in
    // front of 4, and 2 becomes a waiting reward behind 1.
    push(goals({{4, SEVEN_DAY_STATUS_TAKEN}, {3, SEVEN_DAY_STATUS_TAKEN}, {2, SEVEN_DAY_STATUS_REACHED}}));
    EXPECT_THAT(order(), ElementsAre(1, 2, 3, 4));
}

TEST_F(ActivitiesTest, CheckInScoresRunsOfDays)
{
    auto& calendar = *VXGameCheckInMgr::getInstance();
    calendar.initDefaultData();
    settle();
    // Each further day of a run is worth 100 more than the day before. Days 0 and 1 give 100 + 200
    // and day 3 alone gives 100, together 400. Filling the gap at day 2 makes a run of four worth
    // 1000, an increase of 600.
    EXPECT_EQ(calendar.getCurScore(), 400);
    EXPECT_EQ(calendar.getIncreaseScore(2), 600);
    EXPECT_EQ(calendar.getIncreaseScore(4), 0);
    EXPECT_TRUE(calendar.hasSomethingToDo());

    // Day 4 is an ordinary check-in and day 2 is a missed day that is bought. The space after each
    // name keeps "vxev_checkin" from matching the longer name. Both together make a run of five
    // days, worth 1500.
    for (const auto& [day, event] : {std::pair(4, "vxev_checkin "), {2, "vxev_checkin_buy "}}) {
        calendar.reqCheckIn(day);
        settle();
        EXPECT_THAT(device::analyticsJournal().back(), HasSubstr(event));
    }
    EXPECT_EQ(calendar.getCurScore(), 1500);
    EXPECT_FALSE(calendar.hasSomethingToDo());
}

TEST_F(ActivitiesTest, CheckInUsesOnlyTheDaysThatExist)
{
    // Each case breaks another limit: a negative number of days, a today beyond the days, a today
    // before the first one, and both far beyond the three statuses sent. Two usable days score 100
    // + 200, three score 600.
    for (const auto& [days, today, score] :
         {std::tuple(-5, 0, 0), {2, 900, 300}, {2, -3, 0}, {INT_MAX, INT_MAX, 600}}) {
        vx::rsp_mycheckin odd;
        odd.set_days(days);
        odd.set_dayindex(today);
        odd.mutable_status()->Resize(3, 1);
        answer<vx::req_mycheckin>(odd);
        // The manager would otherwise live on into the next case; removing it makes getInstance()
        // start from a fresh one.
        VXGameCheckInMgr::removeSelf();
        VXGameCheckInMgr::getInstance()->initDefaultData();
        settle();
        EXPECT_EQ(VXGameCheckInMgr::getInstance()->getCurScore(), score) << days;
        EXPECT_FALSE(VXGameCheckInMgr::getInstance()->hasSomethingToDo()) << days;
    }
}

TEST_F(ActivitiesTest, FestivalCountsAwardsAndUsableRecipes)
{
    auto& festival = *VXGameFestivalActMgr::getInstance();
    std::vector<int> codes;
    const auto subscription =
        festival.regObserver(MakeDelegate([&](VXGameFestivalActMgr::Event code) { codes.push_back(code); }));
    festival.onReqMyFestival();
    settle();
    EXPECT_TRUE(festival.isFestivalActComplete());
    EXPECT_EQ(festival.getFestivalObjByIndex(0)->getActivityId(), 2);
    EXPECT_EQ(festival.getFestivalHaveAwardCnt(), 2);

    // One award and two syntheses of the same recipe are requested, and the codes come in that
    // order. The last one, 56, belongs to the synthesis that is not carried out, so the count of
    // the recipe stays at 1.
    festival.onReqFestivalAward(2);
    festival.onReqFestivalSyn(1, 1);
    festival.onReqFestivalSyn(1, 1);
    settle();
    EXPECT_THAT(codes, ElementsAre(55, 55, 56));
    EXPECT_EQ(festival.getFestivalSynInfo(1)->getCount(), 1);
    EXPECT_EQ(festival.getFestivalHaveAwardCnt(), 0);
    EXPECT_EQ(festival.getFestivalRemainday(), 5);
}

TEST_F(ActivitiesTest, FestivalBadgeOfManyRecipesAndUsesIsCountedInTheirLength)
{
    auto& festival = *VXGameFestivalActMgr::getInstance();
    festival.onReqMyFestival();
    settle();
    vx::rsp_my_festival usedUp;
    usedUp.set_userid(kUserId);
    usedUp.set_playerid(kPlayerId);
    // Uses up each recipe the server sent, so that the badge starts from 0 and the recipes added
    // below are the only ones that could raise it.
    for (const auto& recipe : VXGameOpreationActivityMgr::getInstance()->getOptSynData(5021)->recipes) {
        auto& use = *usedUp.add_infos();
        use.set_synthesisid(recipe.synthesisId);
        use.set_count(INT_MAX);
    }
    GameManager::getInstance()->dispatch(usedUp);
    ASSERT_EQ(festival.getFestivalCansynCnt(), 0);
    constexpr int kFirstRecipe = 100'000;
    constexpr int kNotHeld = 99'999'001;
    // None usable: every other recipe is used up, the rest need an article that the bag does not hold.
    int count = -1;
    // Searching 24,000 uses anew for each of 24,000 recipes would take up to 576 million steps.
    // The growth check fails for such a search, even though the count would be right.
    expectLinearGrowth("the festival badge", 24'000, [&](int length) {
        vx::rsp_opt_synthesis recipes;
        recipes.set_optid(VXGameFestivalActMgr::kRecipeActivity);
        vx::rsp_my_festival uses;
        uses.set_userid(kUserId);
        uses.set_playerid(kPlayerId);
        for (int i = 0; i < length; ++i) {
            auto& recipe = *recipes.add_synthesislist();
            recipe.set_synthesisid(kFirstRecipe + i);
            // An even recipe may be made once and has been used once. An odd one has no limit, so
            // it gets as far as the check of its materials.
            recipe.set_maxcount(i % 2 ? -1 : 1);
            for (int material = 0; material < 3; ++material) {
                auto& cost = *recipe.add_costarticles();
                // The article that is missing comes last of the three, behind two that are held.
                cost.set_articlesid(material == 2 ? kNotHeld : kWhetstone);
                cost.set_count(1);
            }
            auto& use = *uses.add_infos();
            use.set_synthesisid(kFirstRecipe + i);
            use.set_count(1);
        }
        GameManager::getInstance()->dispatch(recipes);
        GameManager::getInstance()->dispatch(uses);
        return secondsOf([&] { count = festival.getFestivalCansynCnt(); });
    });
    EXPECT_EQ(count, 0);
}

TEST_F(ActivitiesTest, OnlineAwardCountsDownAndIsTaken)
{
    auto& table = server().table<vx::rsp_online_mem>("rewards/online");
    table.mutable_obj(0)->set_maxlevel(30);
    // The sword is an article but not a box, so once the second award is next, its list of
    // contents is empty.
    table.mutable_obj(1)->set_boxid(kSunfireSword);
    auto& online = *VXGameOnLineMgr::getInstance();
    online.initDefaultData();
    settle();
    EXPECT_EQ(online.getAwardItem(1).x, kWhetstone);
    // There is no award at index 2, and the answer is an item with a count of 0.
    EXPECT_EQ(online.getAwardItem(2).y, 0);

    EXPECT_EQ(online.getRemainTime(), 600); // ten minutes on line, counted from the login
    // Half-second frames bring the 599 seconds down to 1198 frames. The normal length is set again
    // afterwards, before settle() is used.
    setFrameSeconds(0.5F);
    seconds(599);
    EXPECT_FALSE(online.canTakeOnlineAward());
    // One second was left after 599, so two more carry the clock past the 600.
    seconds(2);
    setFrameSeconds(kFrameSeconds);
    EXPECT_TRUE(online.canTakeOnlineAward());
    EXPECT_EQ(online.getRemainTime(), 0);

    online.reqTakeAward();
    settle();
    EXPECT_THAT(device::analyticsJournal().back(), HasSubstr("online_index=0"));
    EXPECT_EQ(online.getNextCanTakeIndex(), 1);
    EXPECT_EQ(online.getAwardCount(), 0); // its article is no box
}

TEST_F(ActivitiesTest, EventsCarryTheirTimesAndRankRewards)
{
    auto& events = *VXGameOpreationActivityMgr::getInstance();
    events.onReqMyOptAct();
    settle();
    EXPECT_TRUE(lastSent<vx::req_myoptact>().has_channel());
    // The last digit of the seconds is left open.
    EXPECT_THAT(events.getBeginTimeString(1009), StartsWith("2024/5/8 12:00:0"));
    // An event that is not in the list gives an empty text instead of a time.
    EXPECT_EQ(events.getEndTimeString(1), "");
    EXPECT_EQ(events.findObjMyOptByButtonId(1030)->getOptId(), 5021);
    EXPECT_EQ(events.findObjMyOptAct(1009)->getPluteRewardDataByRank(1)->getBoxId(), 60010003);
    // The rank rewards do not reach down to rank 4, and a rank without a reward gives null.
    EXPECT_EQ(events.findObjMyOptAct(1009)->getPluteRewardDataByRank(4), nullptr);
}

TEST_F(ActivitiesTest, TurnRemembersThePrizeBeforeItsSlotIsRefilled)
{
    auto& wheel = *VXGameTurnTableMgr::getInstance();
    wheel.reqMyTableInfo();
    wheel.reqStartTurn();
    settle();
    EXPECT_EQ(wheel.getGainTurnItem(), (VXGameTurnItem{10010001, 5000, 0}));
    EXPECT_EQ(wheel.getFreeTime(), 0);

    // The answer names the slot won and, in the same message, the article that refills it. The
    // prize has to be read from the slot before the refill is written, or the role would be shown
    // 9 of the new article instead of 5 whetstones.
    vx::rsp_optact_turntable_click turn;
    turn.set_result(true);
    turn.set_rewardindex(1);
    turn.mutable_newitem()->set_articlesid(kStarDust);
    turn.mutable_newitem()->set_count(9);
    turn.mutable_newitem()->set_index(1);
    push(turn);
    EXPECT_EQ(wheel.getGainTurnItem(), (VXGameTurnItem{kWhetstone, 5, 1}));
    EXPECT_EQ(wheel.getTurnItemByIndex(1)->count, 9);

    // A turn that names no slot changes nothing and is not played: not the slot won last, nor its prize.
    int turns = 0;
    const auto subscription = wheel.appendObserver(MakeDelegate([&turns] { ++turns; }), VXGameTurnTableMgr::kTurn);
    // The new item still names slot 1 and now has a count of 3. If it were stored without a look
    // at the reward index, slot 1 would change from 9 to 3.
    turn.set_rewardindex(77);
    turn.mutable_newitem()->set_count(3);
    push(turn);
    EXPECT_EQ(wheel.getGainTurnItem(), (VXGameTurnItem{kWhetstone, 5, 1}));
    EXPECT_EQ(wheel.getTurnItemByIndex(1)->count, 9);
    EXPECT_EQ(turns, 0);

    // The list shrinks below the slot won last.
    auto state = server().table<vx::rsp_operationactivity>("activity/wheel");
    // Eleven of the twelve slots go, and only slot 0 remains. Slot 1, won last, no longer exists
    // when the next turn arrives.
    state.mutable_turntable()->mutable_items()->DeleteSubrange(1, 11);
    state.mutable_award()->clear_items();
    push(state);
    push(turn);
    EXPECT_EQ(wheel.getTurntableArticleCount(), 1);
    EXPECT_EQ(wheel.getTurntableAwardListCount(), 0);
    EXPECT_EQ(wheel.getTurnItemByIndex(0)->count, 5000);
}

TEST_F(ActivitiesTest, CityMasterChallengeNamesMapAndNpc)
{
    VXGameCityMasterMgr::getInstance()->onReqCityMasterChallenge(101, 1009, VXGameCityMasterMgr::kChallenge);
    settle();
    const auto request = lastSent<vx::req_citymaster_challenge>();
    EXPECT_EQ(std::tuple(request.mapid(), request.npcid(), request.opt()), std::tuple(101, 1009, 1));
    // Shows that the test server knows the request and has replied to it.
    EXPECT_THAT(unanswered(), IsEmpty());
}

} // namespace
