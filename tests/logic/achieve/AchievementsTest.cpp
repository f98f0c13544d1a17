/*
 * Runs the achievement and ranking data of a logged-in role against a test server. A test may
 * alter the server's tables, then loads the module, lets requests and answers settle, and pushes
 * further messages by hand. Results are read from the getters, from the events that the observer
 * collected and from the calls recorded in shown. Tables have to be altered before start(),
 * because start() sends the requests.
 */
#include "device/Analytics.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/ranks/VXGamePlayerRank.h"
#include "proto/msg_achieve.pb.h"
#include "proto/msg_plunder.pb.h"
#include "support/LoggedInTest.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace testing;

namespace {

class AchievementsTest : public LoggedInTest {
protected:
    static VXGamePlayerAchieve& module() { return roleData<VXGamePlayerAchieve>(); }

    // The observer is attached before settle(), so the events of the first answers are collected
    // too. A test that logs in again calls this once more, since the observer belongs to the role
    // data of one login.
    void start()
    {
        module().initDefaultValue();
        subscription = module().appendObserver(MakeDelegate([this](const AchieveEvent& e) { events.push_back(e); }));
        settle();
    }

    std::vector<AchieveEvent> events;
    // Declared after events, so it is destroyed first and the vector outlives the handle of the
    // observer that writes to it.
    Subscription subscription;
};

TEST_F(AchievementsTest, AllFourTablesComeBackFromTheCache)
{
    // Twenty characters go in and fourteen are expected back, so the image is cut to
    // "12345678901234" on its way through the load and the cache.
    server().table<vx::rsp_achieve>("achieve/table").mutable_title(1)->set_image("12345678901234567890");
    start();
    EXPECT_THAT(sentTypes(),
                ElementsAre("vx.req_achieve", "vx.req_plunder_title", "vx.req_myachieve", "vx.req_achieve_award"));
    logOut();
    logIn();
    start();

    ASSERT_TRUE(module().isComplete());
    // A time other than 0 shows that the second login found a stored table. Three requests carry
    // one for four tables, because the answer to req_achieve holds both the achievements and the
    // titles.
    EXPECT_NE(lastSent<vx::req_achieve>().lastupdatetime(), 0);
    EXPECT_NE(lastSent<vx::req_plunder_title>().updatetime(), 0);
    EXPECT_NE(lastSent<vx::req_achieve_award>().updatetime(), 0);
    const auto& title = *module().getTitleItem(2);
    EXPECT_EQ(title.getTitleImage(), "12345678901234");
    EXPECT_EQ(title.fightSpan.percentavoidblock, 2);
    EXPECT_EQ(title.fightSpanPercent.type, VXGameFightAttrSpan::kPercentages);
    EXPECT_EQ(title.fightSpanPercent.fightspeed, 3);
    EXPECT_EQ(module().getAchieveItem(5)->getNeedNum(), 100);
    EXPECT_EQ(module().getAchieveItemCountByType(1), 3);
    EXPECT_EQ(module().getAchieveTotalValue(), 210);
    EXPECT_STREQ(module().getPlunderTitle(99), "Rogue");
    EXPECT_EQ(module().getPlunderTitle(-1), nullptr);
    EXPECT_EQ(module().getAchieveAwardItem(3)->needValue, 120);
}

TEST_F(AchievementsTest, AnAnswerThatTheCacheCannotTakeIsKeptForThisLoginAndAskedForAgain)
{
    const auto path = GameComm::getDBFilePath("achieve.db");
    std::filesystem::remove(path);
    // A directory under the name of the database file keeps the database from being opened. The
    // file has to be removed first, or no directory could be created in its place.
    std::filesystem::create_directories(path);
    start();

    ASSERT_NE(module().getAchieveItem(5), nullptr);
    EXPECT_EQ(module().getAchieveItem(5)->getNeedNum(), 100);
    EXPECT_EQ(module().getAchieveItemCountByType(1), 3);
    ASSERT_NE(module().getTitleItem(2), nullptr);
    logOut();
    logIn();
    start();
    EXPECT_EQ(lastSent<vx::req_achieve>().lastupdatetime(), 0);
}

TEST_F(AchievementsTest, ClaimsMoveOnUntilTheLastAward)
{
    start();
    // Two awards can be claimed but three are asked for. The first claim reports 0 in its second
    // field and the last one reports 1, and the next index stops at 3.
    EXPECT_EQ(module().getAchieveCanDoCount(), 2);
    for (const int index : {1, 2, 3})
        module().reqAchieveAward(index);
    settle();
    EXPECT_THAT(events, ElementsAre(AchieveEvent{AchieveEvent::kAwardClaimed, 0, 0}, _,
                                    AchieveEvent{AchieveEvent::kAwardClaimed, 1, 0}));
    EXPECT_EQ(module().getNextAwardIndex(), 3);
    EXPECT_THAT(device::analyticsJournal().back(), HasSubstr("achieve_point=40"));

    vx::rsq_myachieveaward granted;
    granted.set_result(vx::rsq_myachieveaward::RESULT_OK);
    push(granted);
    // The same grant a second time finds no award left: the index stays at -1 and the needed value
    // stays at the 120 of the last award.
    push(granted);
    EXPECT_EQ(module().getNextAwardIndex(), -1);
    EXPECT_EQ(module().getNextAwardNeedValue(), 120);
}

TEST_F(AchievementsTest, AnAwardIndexOutsideTheListClaimsNothing)
{
    // Before start() there is no award list, and the needed value is 0.
    EXPECT_EQ(module().getNextAwardNeedValue(), 0);
    start();
    // An index below the list needs 0, one beyond it needs the 120 of the last award. INT_MIN and
    // INT_MAX are the values at which stepping the index by one would overflow.
    for (const auto& [index, need] : {std::pair(0, 0), {-7, 0}, {INT_MIN, 0}, {INT_MAX, 120}}) {
        vx::rsp_myachieve progress;
        progress.set_awardindex(index);
        push(progress);
        EXPECT_EQ(module().getAchieveCanDoCount(), 0) << index;
        EXPECT_EQ(module().getNextAwardNeedValue(), need) << index;
    }
}

TEST_F(AchievementsTest, FinishedAchievementsAndTitlesAreReported)
{
    start();
    vx::rsp_updatemyachieve notice;
    // Achievement 7 comes without the finished status, so only 5 may show up in the events below.
    notice.add_achieveitems()->set_achieveid(7);
    auto& finished = *notice.add_achieveitems();
    finished.set_achieveid(5);
    finished.set_status(vx::obj_myachieve_item::ACHIEVE_STATUS_FINISH);
    push(notice);
    EXPECT_EQ(module().getFinishAchieveTotalValue(), 80);

    shown.calls.clear();
    module().reqUseTitle(2);
    // Title 99 is refused: its event has 1 in the second field and still names title 2, the one in
    // use, and the sprite is not updated again.
    module().reqUseTitle(99);
    settle();
    EXPECT_TRUE(module().isCurUsingTitle(2));
    EXPECT_THAT(shown.calls, ElementsAre("onUpdateTitleSprite"));
    EXPECT_THAT(events,
                ElementsAre(AchieveEvent{AchieveEvent::kAchieveFinished, 0, 5},
                            AchieveEvent{AchieveEvent::kTitleSet, 0, 2}, AchieveEvent{AchieveEvent::kTitleSet, 1, 2}));
}

// The points of a table may lie anywhere in their range: their sums stop at the largest int.
TEST_F(AchievementsTest, HugePointsAddUpToTheLargestNumber)
{
    for (auto& achieve : *server().table<vx::rsp_achieve>("achieve/table").mutable_achieve())
        achieve.set_achievevalue(INT_MAX);
    start();
    EXPECT_EQ(module().getAchieveTotalValue(), INT_MAX);

    vx::rsp_updatemyachieve notice;
    // Two values of INT_MAX would add up to 4294967294, so the second one already takes the sum
    // past the range of an int.
    for (const int id : {5, 7}) {
        auto& finished = *notice.add_achieveitems();
        finished.set_achieveid(id);
        finished.set_status(vx::obj_myachieve_item::ACHIEVE_STATUS_FINISH);
    }
    push(notice);
    EXPECT_EQ(module().getFinishAchieveTotalValue(), INT_MAX);
}

using RankingsTest = LoggedInTest;

TEST_F(RankingsTest, FindsTheOwnPlaceAndStartsAfreshOnRequest)
{
    auto& ranks = roleData<VXGamePlayerRank>();
    ranks.initDefaultValue();
    settle();
    EXPECT_TRUE(ranks.isComplete());

    int heard = 0;
    const auto subscription = ranks.setObserver(MakeDelegate([&] { ++heard; }));
    ranks.onReqRankData();
    settle();
    EXPECT_EQ(heard, 1);
    // Ten rows after a second load show that the new rows replace the old ones. A place of 0 means
    // that the role is not in that list.
    EXPECT_EQ(ranks.getLevelRankCount(), 10);
    EXPECT_EQ(ranks.getSelfLevelRank(), 7);
    EXPECT_EQ(ranks.getSelfFightValueRank(), 7);
    EXPECT_EQ(ranks.getSelfPetRank(), 0);
    EXPECT_EQ(ranks.getSlefDtRank(), 0);
    EXPECT_EQ(ranks.getPetRankItem(1)->ownerName, "Briar");
    EXPECT_EQ(ranks.getDtRankItem(3), nullptr);
}

} // namespace
