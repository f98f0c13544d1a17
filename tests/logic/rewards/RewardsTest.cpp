/*
 * Exercises the managers for VIP levels, gift codes, the fund, cycle charges and accrued charges,
 * largely in one way: send requests, settle so that the answers arrive, then read the model. Some
 * tests push a message directly to show how a manager treats records that are foreign, empty or
 * incomplete. Where observers collect event codes, the order of the notices is checked as well.
 */
#include "logic/rewards/VXGameCDKeyMgr.h"
#include "logic/rewards/VXGameCycleChargeMgr.h"
#include "logic/rewards/VXGameFundMgr.h"
#include "logic/rewards/VXGameMixChargeMgr.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"
#include "proto/msg_accruedcharge.pb.h"
#include "proto/msg_optact_cyclecharge.pb.h"
#include "proto/msg_vip.pb.h"
#include "support/ItemsTest.h"
#include "support/LogCapture.h"

#include <array>

namespace {

using RewardsTest = ItemsTest;

TEST_F(RewardsTest, VipRewardsAreClaimedAndTheTableIsCached)
{
    auto* vip = VXGamePlayerVipMgr::getInstance();
    EXPECT_FALSE(vip->meIsVip());
    vip->load();
    vip->takeWeals(2);
    settle();
    EXPECT_TRUE(vip->isComplete() && vip->meIsVip());
    EXPECT_EQ(vip->getPrivilegeByVipLv(3, 7)->value, 300);
    EXPECT_TRUE(vip->getMyVip()->isHadTakeAward(2));
    EXPECT_FALSE(vip->getMyVip()->isHadTakeAward(4));
    EXPECT_TRUE(vip->getMyVip()->canTakeAward());

    // A record that names another player is dropped and the level stays 3, while one without a
    // player id counts as the own record: its missing level ends the VIP state.
    vx::rsp_myvip foreign;
    foreign.set_playerid(1);
    push(foreign);
    EXPECT_EQ(vip->getCurVipLv(), 3);
    push(vx::rsp_myvip());
    EXPECT_FALSE(vip->meIsVip() || vip->getMyVip()->canTakeAward());

    // Removing the manager drops what it holds in memory. The new one sends a nonzero update time,
    // so it has read a stored table, and the box of level 10 is known without settling.
    VXGamePlayerVipMgr::removeSelf();
    vip = VXGamePlayerVipMgr::getInstance();
    vip->load();
    EXPECT_EQ(vip->getVipItem(10)->getBoxId(), 60010003);
    EXPECT_NE(lastSent<vx::req_vip>().lastupdatetime(), 0);
}

TEST_F(RewardsTest, OnlyAnAcceptedGiftCodeIsReported)
{
    LogCapture log;
    auto& codes = *VXGameCDKeyMgr::getInstance();
    int accepted = 0;
    const auto subscription = codes.regObserver(MakeDelegate([&] { ++accepted; }));
    for (const char* code : {"GUESS", "WELCOME"}) {
        codes.reqCDKeyAward(code);
        settle();
    }
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(log.count("key = cdkey_str, value = WELCOME"), 1);
    EXPECT_EQ(log.count("GUESS"), 0);
}

TEST_F(RewardsTest, FundStateIsReplacedByEachAnswer)
{
    auto& fund = *VXGameFundMgr::getInstance();
    fund.reqMyFundInfo();
    settle();
    EXPECT_FALSE(fund.isBuyFund());
    fund.reqBuyFund();
    settle();
    EXPECT_TRUE(fund.isBuyFund());
    EXPECT_EQ(fund.getFundItemCount(), 7);
    EXPECT_EQ(fund.getFundItemByIndex(6).getBoxId(), 60010003);
    // Seven entries have the indexes 0 to 6; index 7 yields an entry with box id 0, not a null to
    // test for.
    EXPECT_EQ(fund.getFundItemByIndex(7).getBoxId(), 0);
}

TEST_F(RewardsTest, CycleKnowsWhatAClaimWouldGive)
{
    auto& cycle = *VXGameCycleChargeMgr::getInstance();
    std::vector<int> codes;
    const auto subscription =
        cycle.regObserver(MakeDelegate([&](const VXGameCycleChargeMgr::Event& event) { codes.push_back(event.code); }));
    cycle.onReqCycleChargeConf();
    cycle.onReqMyCycleCharge();
    settle();
    EXPECT_TRUE(cycle.isComplete());
    EXPECT_EQ(cycle.getBoxCount(), 140);

    cycle.onReqCycleChargeAward();
    settle();
    EXPECT_TRUE(cycle.getAwardResult());
    EXPECT_EQ(cycle.getBoxCount(), 0);

    cycle.onReqCycleChargeData(2);
    // With the second claim left unanswered, nothing can set the result again, so false below
    // shows that the earlier success does not last into the new claim.
    ignore<vx::req_cycle_charge_award>();
    cycle.onReqCycleChargeAward();
    settle();
    EXPECT_FALSE(cycle.getAwardResult());
    EXPECT_EQ(cycle.getMyCycleCharge().chargeClass, 2);
    EXPECT_EQ(codes, (std::vector{3, 2, 3, 1, 3}));
}

TEST_F(RewardsTest, ALaterCycleConfigurationAddsRowsAndTheFirstOfAPairKeepsAnswering)
{
    auto& cycle = *VXGameCycleChargeMgr::getInstance();
    const auto table = [](std::initializer_list<std::array<int, 3>> rows) {
        vx::rsp_cycle_charge_conf conf;
        for (const auto& [chargeClass, index, box] : rows) {
            auto* row = conf.add_obj();
            row->set_chargeclass(chargeClass);
            row->set_index(index);
            row->set_boxid(box);
        }
        return conf;
    };
    push(table({{1, 1, 60020011}, {2, 1, 60020021}}));
    // Pair (1, 1) comes again with box 60020012, but the lookup keeps answering 60020011. Pair (1,
    // 2) is new and is added, and the unknown pair (3, 1) gives 0.
    push(table({{1, 1, 60020012}, {1, 2, 60020013}}));
    EXPECT_EQ(cycle.getBoxIdByIndex(1, 1), 60020011);
    EXPECT_EQ(cycle.getBoxIdByIndex(1, 2), 60020013);
    EXPECT_EQ(cycle.getBoxIdByIndex(2, 1), 60020021) << "a class that the second answer lacks keeps its row";
    EXPECT_EQ(cycle.getBoxIdByIndex(3, 1), 0);
}

TEST_F(RewardsTest, AccruedTiersAreCreatedSilentlyAndThenUpdated)
{
    auto& accrued = *VXGameMixChargeMgr::getInstance();
    std::vector<int> codes;
    const auto subscription =
        accrued.regObserver(MakeDelegate([&](const VXGameMixChargeMgr::Event& event) { codes.push_back(event); }));
    accrued.onReqMyAccruredcharge();
    settle();
    EXPECT_EQ(accrued.getMicChargeCanTakeCnt(), 1);

    accrued.onReqAwardAccruedcharge(300);
    settle();
    EXPECT_EQ(accrued.getMicChargeCanTakeCnt(), 0);

    vx::rsp_myaccruedcharge topUp;
    // The notice carries just the amount: 1000 makes two tiers claimable, and the remaining days
    // stay at 6 because an absent field leaves the held value.
    topUp.set_chargenum(1000);
    push(topUp);
    EXPECT_EQ(std::pair(accrued.getMicChargeCanTakeCnt(), accrued.getRemainDay()), std::pair(2, 6));
    EXPECT_EQ(codes, (std::vector{555, 555, 555, 555, 556}));
}

} // namespace
