/*
 * Checks how arena reward bands are read from their bytes and how the role's band is found by its
 * place. The first test builds bands directly from serialized items, whole or damaged. The second
 * loads the reward list in one login, uses it from the cache in the next, and then moves the role
 * by a win and by a new list.
 */
#include "logic/arena/VXGamePlayerArena.h"

#include "gamebase/VXGamePlayer.h"
#include "proto/msg_arena.pb.h"
#include "support/LoggedInTest.h"

namespace {

using ArenaModelTest = LoggedInTest;

// Bytes that do not parse give the items in front of the fault; the item that it cuts off is not one of them.
TEST(ArenaRewards, FaultyBytesGiveTheWholeItemsInFrontOfTheFault)
{
    vx::obj_arena_reward::obj_reward reward;
    for (const auto& [article, count] : {std::pair{10010001, 500}, {10020001, 30}, {10030001, 7}}) {
        auto& item = *reward.add_rewarditems();
        item.set_articlesid(article);
        item.set_count(count);
    }
    const std::string bytes = reward.SerializeAsString();
    // The last count, 7, takes a single byte, so cutting one byte off leaves the third item with
    // an article but no count. The byte 0xff announces more bytes that never come, which spoils
    // the end without touching the three items.
    const struct {
        std::string bytes;
        int count;
    } cases[] = {
        {bytes, 3},
        {bytes.substr(0, bytes.size() - 1), 2}, // the last count cut off
        {bytes + "\xff", 3},                    // a broken field after the last item
        {"", 0},
    };
    for (const auto& [given, count] : cases) {
        const VXChallengeRewards band(1, 10, given);
        EXPECT_EQ(band.getRewardsCount(), count) << given.size() << " bytes";
        // An item that was only partly read would show itself here by a count of 0.
        for (int index = 0; index < band.getRewardsCount(); ++index)
            EXPECT_NE(band.getRewards(index)->count, 0) << given.size() << " bytes, item " << index;
    }
}

TEST_F(ArenaModelTest, AWinMovesTheRoleIntoAnotherBandOfTheCachedRewards)
{
    // The first login only fills the cache; the time sent by the second one shows that the list
    // was found there.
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

    // The new list replaces the old one and covers place 1 alone. The role stands elsewhere, so it
    // has no band, and an empty reward gives a band without items.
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
