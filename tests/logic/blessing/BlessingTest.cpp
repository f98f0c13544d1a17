/*
 * Follows a coin blessing from the server's answer to the yield written at the end of the
 * analytics entry. The yield is the basic coin of the role's state, times the multiple if the
 * blessing has one, held at the largest int. reqMyBless() comes first in each test, since its
 * answer or a pushed state supplies the basic coin.
 */
#include "logic/blessing/VXGamePlayerBlessMgr.h"

#include "device/Analytics.h"
#include "proto/msg_bless.pb.h"
#include "support/LoggedInTest.h"

#include <gmock/gmock.h>

namespace {

using BlessingTest = LoggedInTest;

TEST_F(BlessingTest, OnlyABlessingWithAMultipleIsMultiplied)
{
    auto& blessings = *VXGamePlayerBlessMgr::getInstance();
    blessings.reqMyBless();
    blessings.blessForCoin(true);
    settle();
    EXPECT_THAT(device::analyticsJournal().back(), testing::EndsWith("#2000"));

    blessings.blessForCoin(false);
    settle();
    EXPECT_THAT(device::analyticsJournal().back(), testing::EndsWith("#1000"));
    // The 2 of the earlier blessing stays in the state, so hasMultiple decides: the yield is 1000
    // and not 2000.
    EXPECT_FALSE(blessings.getState().hasMultiple);
    EXPECT_EQ(blessings.getState().multiple, 2);
}

TEST_F(BlessingTest, ALargeYieldIsReportedAtTheMostAnIntHolds)
{
    auto& blessings = *VXGamePlayerBlessMgr::getInstance();
    blessings.reqMyBless();
    settle();
    vx::rsp_bless_for_coin critical;
    critical.set_result(1);
    critical.set_multiple(2147483647);
    push(critical);
    settle();
    EXPECT_THAT(device::analyticsJournal().back(), testing::EndsWith("#2147483647"));
}

// The reward is the server's coin times its multiple, which an int does not always hold.
TEST_F(BlessingTest, AHugeRewardIsReportedAsTheLargestNumber)
{
    auto& blessings = *VXGamePlayerBlessMgr::getInstance();
    blessings.reqMyBless();
    settle();
    vx::rsp_mybless state;
    state.set_blesscount(1);
    state.set_price(0);
    // 2147483647 times 3 does not fit an int, so the product has to be capped before it is stored
    // as one.
    state.set_basiccoin(2147483647);
    push(state);

    vx::rsp_bless_for_coin blessing;
    blessing.set_result(1);
    blessing.set_multiple(3);
    push(blessing);
    EXPECT_THAT(device::analyticsJournal().back(), testing::EndsWith("#2147483647"));
}

} // namespace
