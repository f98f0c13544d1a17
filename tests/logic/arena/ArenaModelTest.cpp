#include "logic/arena/VXGamePlayerArena.h"

#include "gamebase/VXGamePlayer.h"
#include "proto/msg_arena.pb.h"
#include "support/LoggedInTest.h"

namespace {

using ArenaModelTest = LoggedInTest;

TEST_F(ArenaModelTest, AWinMovesTheRoleIntoAnotherBandOfTheCachedRewards)
{
    roleData<VXGamePlayerArena>().initDefaultValue();
    settle();
    logOut();
    logIn();

    auto& arena = roleData<VXGamePlayerArena>();
    arena.initDefaultValue();
    arena.onReqArenaContent(vx::req_arena_content::TYPE_CHALLENGE_LIST);
    settle();
    EXPECT_NE(lastSent<vx::req_arena>().lastupdatetime(), 0);
    EXPECT_EQ(arena.getRewardItemByPlace()->getPlaceMin(), 8);
    const auto fern = arena.getMemberList().at(1);
    EXPECT_EQ(fern.nickname, "Fern");

    arena.onReqChallenge(fern.userId, fern.playerId);
    settle();
    EXPECT_EQ(*arena.getRewardItemByPlace()->getRewards(1), (articleItem{article::kHonour, 500}));

    vx::rsp_arena single;
    single.set_lastupdatetime(3);
    auto& band = *single.add_reward();
    band.set_placemin(1);
    band.set_placemax(1);
    band.set_reward("");
    push(single);
    EXPECT_EQ(arena.getRewardItemByPlace(), nullptr);
    EXPECT_EQ(arena.getRewardList().at(0).getRewardsCount(), 0);
}

} // namespace
