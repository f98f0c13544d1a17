/*
 * Queries a player, a ranked pet and some articles, and checks that a held player turns the pet
 * request into a tip while article lookups still open.
 */
#include "logic/query/VXGameQueryInfoMgr.h"

#include "proto/msg_query_info.pb.h"
#include "support/ItemsTest.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using QueryModelTest = ItemsTest;

TEST_F(QueryModelTest, WhileARoleIsShownOnlyItemsCanBeLookedAt)
{
    auto& queries = *VXGameQueryInfoMgr::getInstence();
    shown.calls.clear();
    queries.reqQueryOnlinePlayer(9001, 19001, 2);
    settle();
    ASSERT_NE(queries.getPlayerInfo(), nullptr);
    EXPECT_EQ(queries.getPlayerInfo()->nickname, "Alder");
    EXPECT_EQ(queries.getPlayerInfo()->equipment.at(1).partIndex, 1);
    EXPECT_EQ(queries.getPlayerInfo()->pets.at(0).passiveSkills[0].skillId, 2101) << "Ember's Pounce";

    queries.reqQueryRankPet(0, 2);
    for (const int articleId : {kWhetstone, kAmulet, 50999999})
        queries.reqQueryArticles(9001, 19001, articleId, 0, 3);
    settle();
    // Until this call the held player blocks the pet request; afterwards the same kind of request
    // opens its window. Of the three article ids, 50999999 adds no call, so six requests lead to
    // four.
    queries.clearPlayerInfo();
    queries.reqQueryRankPet(0, 0);
    settle();

    EXPECT_THAT(shown.tips, ElementsAre("You are already looking at another player."));
    EXPECT_THAT(shown.calls, ElementsAre("openQueryInfo 3 1", "openLinkedArticle 4 10080001", "openLinkedEquip 4",
                                         "openQueryInfo 1 2"));
    EXPECT_FALSE(shown.waiting);
}

} // namespace
