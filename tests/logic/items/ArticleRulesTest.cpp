/*
 * Checks the item rules as plain functions on bare ids and counts: which type label an item gets,
 * whether items fit into a bag and whether a gem can be set.
 */
#include "logic/items/ArticleRules.h"

#include <gtest/gtest.h>

namespace {

constexpr int kHerb = 11000001;
constexpr int kSword = 50010001;

TEST(ArticleRulesTest, LabelFollowsClassAndSubClass)
{
    // The two leading digits of an id are its class and the next two its sub class: 10040001 is
    // class 10, sub class 04. Ids without a label of their own, including -5, fall back to 514.
    const std::pair<int, int> cases[] = {{10000001, 157}, {10040001, 158}, {10110001, 159}, {10150001, 515},
                                         {10050001, 514}, {14000001, 165}, {19000001, 168}, {50020001, 93},
                                         {51050001, 96},  {60000001, 171}, {15000001, 514}, {-5, 514}};
    for (const auto& [id, label] : cases)
        EXPECT_EQ(article::typeLabel(id).number, label) << id;
}

TEST(ArticleRulesTest, ItemsFillStacksBeforeTheyTakeCells)
{
    const struct {
        const char* what;
        std::vector<articleItem> items;
        std::vector<articleItem> stacks;
        int freeCells;
        bool fits;
    } cases[] = {
        {"fills a stack", {{kHerb, 4}}, {{kHerb, 95}}, 0, true},
        {"overflows it", {{kHerb, 10}}, {{kHerb, 95}}, 0, false},
        {"overflows into the next", {{kHerb, 10}}, {{kHerb, 95}, {kSword, 1}, {kHerb, 93}}, 0, true},
        {"currency takes no cell", {{article::kCoin, 500}, {kHerb, 1}}, {}, 1, true},
        {"the last piece finds no cell", {{kHerb, 1}, {kSword, 1}}, {{kSword, 1}}, 1, false},
    };
    // A herb stack holds 99. With stacks of 95 and 93, ten herbs need no cell: 4 fill the first
    // and 6 the second. Swords do not stack, so herb and sword together need two cells.
    for (const auto& c : cases)
        EXPECT_EQ(article::fitInBag(c.items, c.stacks, c.freeCells), c.fits) << c.what;
}

TEST(ArticleRulesTest, GemNeedsAnEmptySocketEnoughStarsAndAKindOfItsOwn)
{
    // Each gem is paired with the stars it needs. One fitting gem is enough: with 12010001 already
    // set, 12010002 is out as the same kind, so the answer depends on 12020001 and its 3 stars.
    const article::LooseGem gems[] = {{12010002, 0}, {12020001, 3}};
    EXPECT_TRUE(article::canSetGem(gems, {.stars = 0, .emptyCount = 1}));
    EXPECT_FALSE(article::canSetGem(gems, {.stars = 9, .emptyCount = 0}));
    EXPECT_FALSE(article::canSetGem(gems, {.stars = 2, .emptyCount = 1, .gemIds = {12010001}}));
    EXPECT_TRUE(article::canSetGem(gems, {.stars = 3, .emptyCount = 1, .gemIds = {12010001}}));
}

} // namespace
