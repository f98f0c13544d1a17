/*
 * Checks the marriage data of the logged-in role: the ring table with its cache, the list of those
 * ready to marry, and the effect of a wedding and a divorce on the friend list. Requests take
 * effect after settle(), and withholding one answer shows what the cache supplies by itself.
 */
#include "logic/marriage/VXGamePlayerMarriage.h"

#include "device/Analytics.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "proto/msg_marry.pb.h"
#include "support/LoggedInTest.h"

#include <gmock/gmock.h>

namespace {

using MarriageTest = LoggedInTest;

VXGamePlayerMarriage& marriage()
{
    return roleData<VXGamePlayerMarriage>();
}

TEST_F(MarriageTest, CompleteOnlyWithBothAnswersAndTheRingsLastInTheCache)
{
    marriage().initDefaultValue();
    settle();
    EXPECT_TRUE(marriage().isComplete());
    logOut();
    logIn();

    // With this answer withheld the data must not count as complete, although the rings can be
    // read from the cache.
    ignore<vx::req_marry_ring_conf>();
    marriage().initDefaultValue();
    settle();
    EXPECT_FALSE(marriage().isComplete());
    EXPECT_NE(lastSent<vx::req_marry_ring_conf>().updatetime(), 0);
    const auto& ring = *marriage().getRingConfByLv(2);
    EXPECT_EQ(ring.getFightSpan().fightspeed, 10);
    EXPECT_EQ(ring.getFightSpan().physicalattack, 40);
    EXPECT_EQ(ring.getArticles(), (articleItem{10030001, 50}));

    // An answer for another user's id is ignored, so the count of three stays.
    vx::rsp_marry_ready foreign;
    foreign.set_userid(1);
    push(foreign);
    EXPECT_EQ(marriage().getObjReadyCount(), 3);
}

TEST_F(MarriageTest, AWeddingIsReportedWithItsGradeAndADivorceUndoesIt)
{
    auto& roster = roleData<VXGamePlayerFriend>();
    // The roster is loaded too, because the spouse mark is read from the friend's entry there.
    roster.initDefaultValue();
    marriage().initDefaultValue();
    marriage().reqMarry(9002, 19002, vx::MARRY_STATUS_PROPOSE, 1);
    settle();
    EXPECT_TRUE(roster.getFriendByUserId(9002)->isSpouse());
    EXPECT_THAT(device::analyticsJournal(), testing::Contains(testing::HasSubstr("vxev_marry marry_grade=1")));

    marriage().reqMarry(9002, 19002, vx::MARRY_STATUS_DIVORCE_ALONE);
    settle();
    // A divorce is asked for without a grade, and the field is then left unset and not sent as
    // zero.
    EXPECT_FALSE(lastSent<vx::req_marry>().has_grade());
    EXPECT_FALSE(roster.getFriendByUserId(9002)->isSpouse());
}

} // namespace
