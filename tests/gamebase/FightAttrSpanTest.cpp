/*
 * Pins down the arithmetic on fight attributes and how server records are laid over them. A record
 * may leave fields out, and subtraction and assignment must then not treat them as zero.
 * Multiplying applies a percentage bonus, adding sums field by field, and both stop at the ends of
 * int. The last case shows the same overlay for an equipment level.
 */
#include "gamebase/VXGameFightAttrSpan.h"

#include "logic/items/VXGameArticlesEquipLevel.h"
#include "proto/obj_articlesequip.pb.h"
#include "proto/obj_fightspan.pb.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(FightAttrSpanTest, RecordCountsOnlyWhereItCarriesAField)
{
    VXGameFightAttrSpan span(VXGameFightAttrSpan::kPercentages);
    span.hp = 10;
    span.sp = 20;
    vx::obj_fightspan record;
    record.set_hp(15);

    // hp gives 15 - 10 = 5. The record has no sp, so the result is 0 and not -20.
    const auto difference = record - span;
    EXPECT_EQ(difference.hp, 5);
    EXPECT_EQ(difference.sp, 0);

    // Assignment overwrites hp, keeps the absent sp, and turns the span from percentages into
    // values.
    span = record;
    EXPECT_EQ(span.type, VXGameFightAttrSpan::kValues);
    EXPECT_EQ(span.hp, 15);
    EXPECT_EQ(span.sp, 20);
}

TEST(FightAttrSpanTest, BonusTruncatesTowardZeroAndSumsSaturate)
{
    VXGameFightAttrSpan span(VXGameFightAttrSpan::kPercentages);
    span.hp = 15;
    span.sp = -15;
    span.fightspeed = 100000000;
    span.percentavoidblock = INT_MAX;
    span.percentblock = INT_MIN;

    // 15 * 150 / 100 is 22.5 and becomes 22; -15 becomes -22, not -23. With the span as its own
    // bonus, 15 * 115 / 100 = 17.25 gives 17.
    EXPECT_EQ((span * 50).hp, 22);
    EXPECT_EQ((span * 50).sp, -22);
    EXPECT_EQ((span * span).hp, 17);
    EXPECT_EQ((span * span).type, VXGameFightAttrSpan::kValues);
    EXPECT_EQ((span + span).type, VXGameFightAttrSpan::kPercentages);

    // The numbers come from a server: past the range of int they stop at its ends, and a product that does not fit
    // in int still gives the bonus it stands for.
    EXPECT_EQ((span + span).percentavoidblock, INT_MAX);
    EXPECT_EQ((span + span).percentblock, INT_MIN);
    // The product 100000000 * 150 is beyond int, but after the division by 100 the result fits
    // again.
    EXPECT_EQ((span * 50).fightspeed, 150000000);
    EXPECT_EQ((span * span).percentavoidblock, INT_MAX);
    EXPECT_EQ((span * INT_MIN).percentavoidblock, INT_MIN);
    vx::obj_fightspan record;
    record.set_percentblock(INT_MAX);
    EXPECT_EQ((record - span).percentblock, INT_MAX);
}

TEST(FightAttrSpanTest, MagicAttackIsShownFifthAndNotCounted)
{
    VXGameFightAttrSpan span;
    span.magicattack = 4;
    span.physicalarmor = 5;
    span.hp = -1;
    EXPECT_EQ(span.getFightAttr(4), 4);
    EXPECT_EQ(span.getFightAttr(5), 5);
    EXPECT_EQ(span.getFightAttr(13), 0);
    // Three attributes are set, to 4, 5 and -1, yet the count is 1: being non-zero is not enough
    // to be counted.
    EXPECT_EQ(span.getFightAttrCount(), 1);
}

TEST(FightAttrSpanTest, LevelRecordKeepsNumbersButNoTextsOrItemsOfAnEarlierOne)
{
    vx::obj_equip_level first;
    first.set_lv(3);
    first.set_name("Fine");
    first.mutable_initfightspan()->set_hp(9);
    auto& item = *first.add_itemlist();
    item.set_articlesid(11000001);
    item.set_count(2);

    VXGameArticlesEquipLevel level;
    level = first;
    EXPECT_EQ(level.name, "Fine");
    EXPECT_EQ(level.items, (std::vector<articleItem>{{11000001, 2}}));

    // The empty record leaves the numbers alone but clears the name and the items, so texts of an
    // earlier record cannot linger.
    level = vx::obj_equip_level();
    EXPECT_EQ(level.lv, 3);
    EXPECT_EQ(level.initialSpan.hp, 9);
    EXPECT_EQ(level.name, "");
    EXPECT_TRUE(level.items.empty());
}

} // namespace
