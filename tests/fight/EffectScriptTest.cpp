/*
 * Checks the plain calculations behind a fight's display, without a scene: reading effect scripts
 * into elements, placing fighters in slots, choosing the layer of an effect, and working out the
 * share that a bar shows. Scripts are split into blocks, one element for each, while the number
 * helpers read the comma-separated values. Slot positions are checked against a 1280 x 720 screen.
 * Much of the input is malformed or out of range, because a defined result is expected there too.
 */
#include "fight/FightBaseNode.h"
#include "fight/FightEffectScript.h"
#include "fight/FightSlotTable.h"
#include "fight/FightTeam.h"

#include <gmock/gmock.h>

#include <climits>

using testing::ElementsAre;
using testing::Field;
using Element = FightEffectElement;

TEST(EffectScript, BlocksBeginAtEachStartAndEveryBlockBeginsFromTheDefaults)
{
    // Text before the first start is skipped, even where it holds colons and semicolons, and an
    // unknown key such as the one in the second block is passed over without ending the block.
    const auto blocks = parseFightEffectScript("A comment with: colons; ignored.\n"
                                               "start:\n\tpng:slash;x:-40;y: 60;scale:800;moveby:300,20,-5;\n"
                                               "\tdelay:200;call:500;shake:100;type:3;rotation:1;x1:15;\n"
                                               "start:plist:spark,60;repeat:0;animation:hit;unknown:7;\n"
                                               "start:spine:aura;particle:rain,30;sound:sound/a,120;sound:sound/b;");
    ASSERT_TRUE(blocks);
    ASSERT_EQ(blocks->size(), 3u);

    const Element& first = (*blocks)[0];
    EXPECT_EQ(first.kind, Element::kPng);
    EXPECT_EQ(first.name, "slash");
    EXPECT_EQ(std::tuple(first.x, first.y, first.x1, first.scale), std::tuple(-40, 60, 15, 800));
    EXPECT_EQ(std::tuple(first.moveTime, first.moveX, first.moveY), std::tuple(300, 20, -5));
    EXPECT_EQ(std::tuple(first.delay, first.call, first.shake, first.type, first.rotation),
              std::tuple(200, 500, 100, 3, 1));

    const Element& second = (*blocks)[1];
    EXPECT_EQ(std::tuple(second.kind, second.name, second.speed, second.repeat, second.animation),
              std::tuple(Element::kPlist, std::string("spark"), 60, 0, std::string("hit")));
    // Nothing carries over from the block before.
    EXPECT_EQ(std::tuple(second.x, second.y, second.scale, second.delay, second.call, second.shake, second.type),
              std::tuple(0, 0, 1000, -1, 0, -1, 0));

    // The last of the element keys names the kind.
    const Element& third = (*blocks)[2];
    EXPECT_EQ(std::tuple(third.kind, third.name, third.speed), std::tuple(Element::kParticle, std::string("rain"), 30));
    // Sounds add up within a block, whereas a later element key replaces the earlier one. A sound
    // without a number gets a delay of 0.
    EXPECT_THAT(third.sounds,
                ElementsAre(Field(&FightEffectSound::delayMs, 120), Field(&FightEffectSound::delayMs, 0)));
    EXPECT_EQ(third.sounds[0].name, "sound/a");
}

TEST(EffectScript, ATextWithoutAStartHasNoElementsAndAnUnfinishedItemStillCounts)
{
    // Without a start the result is empty as a whole, which differs from a start with nothing
    // after it: that gives one block of kind kNone.
    EXPECT_FALSE(parseFightEffectScript("png:slash;call:300;"));
    EXPECT_FALSE(parseFightEffectScript(""));

    const auto cut = parseFightEffectScript("start:png:slash;call:30");
    ASSERT_TRUE(cut);
    EXPECT_EQ((*cut)[0].call, 30);
    // Tabs and line breaks belong to a value, but not to a key.
    const auto broken = parseFightEffectScript("start:\n\tpng:sla\tsh\n;\n\tdelay:\n\t200;");
    ASSERT_TRUE(broken);
    EXPECT_EQ((*broken)[0].name, "sla\tsh\n");
    EXPECT_EQ((*broken)[0].delay, 200);
    const auto empty = parseFightEffectScript("start:");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->front().kind, Element::kNone);
}

TEST(EffectScript, NumbersAreReadAsFarAsTheyGo)
{
    EXPECT_THAT(fightScriptNumbers(" 300,-20,+15"), ElementsAre(300, -20, 15));
    // Each comma-separated field yields a number, 0 if it is empty or has no digits, so later
    // values keep their positions.
    EXPECT_THAT(fightScriptNumbers("12px,,x"), ElementsAre(12, 0, 0));
    EXPECT_THAT(fightScriptNumbers("-1,-1,-1"), ElementsAre(-1, -1, -1));
    // The result is not plain thousandths: 200 gives 0.16, which is 0.8 of 0.2.
    EXPECT_FLOAT_EQ(fightScriptSeconds(200), 0.16f);
}

TEST(FightSlots, TheLeftSideHasThreeColumnsAndTheRightSideMirrorsIt)
{
    const FightSlotTable slots({1280, 720});
    const auto near = [](engine::Vec2 point, float x, float y) {
        EXPECT_NEAR(point.x, x, 0.01);
        EXPECT_NEAR(point.y, y, 0.01);
    };
    // Going up a row adds 38.4 to x and 126 to y, so the columns lean. The next column is 145
    // further right: 198.4 + 145 = 343.4 for slot 3.
    near(slots.at(0), 121.6f, 170.64f);
    near(slots.at(1), 160, 296.64f);
    near(slots.at(2), 198.4f, 422.64f);
    near(slots.at(3), 343.4f, 422.64f);
    // The middle column is numbered from the top down: slot 3 shares its height with slot 2, and
    // slot 5 with slot 0.
    near(slots.at(5), 266.6f, 170.64f);
    near(slots.at(6), 411.6f, 170.64f);
    near(slots.at(8), 488.4f, 422.64f);
    // Slot 17 is the mirror of slot 0: 1280 - 121.6 = 1158.4 at the same height.
    near(slots.at(17), 1158.4f, 170.64f);
    for (int slot = 0; slot < FightSlotTable::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        const engine::Vec2 mirror = slots.at(FightSlotTable::mirrorOf(slot));
        EXPECT_NEAR(slots.at(slot).x, 1280 - mirror.x, 0.01);
        EXPECT_NEAR(slots.at(slot).y, mirror.y, 0.01);
    }
    // A server's index outside the table has no mirror, and stands where slot 0 does.
    for (const int outside : {INT_MIN, -1, 18, INT_MAX}) {
        // The range has to be tested before any arithmetic, as something like 17 - INT_MIN would
        // overflow.
        EXPECT_EQ(FightSlotTable::mirrorOf(outside), outside);
        EXPECT_EQ(slots.at(FightSlotTable::mirrorOf(outside)), slots.at(0));
    }
}

TEST(FightSlots, EffectsGoJustBehindOrInFrontOfTheOwnersRowOrOverEverything)
{
    // Slot 6 stands in the bottom row, slot 2 in the top one.
    for (const auto& [slot, type, layer] : {std::tuple{6, 0, 4},
                                            {6, 1, 6},
                                            {6, 2, 6},
                                            {6, 20, 6},
                                            {6, 7, 0},
                                            {2, 0, 0},
                                            {2, 1, 2},
                                            {2, 20, 6},
                                            {2, 7, 0},
                                            {13, 0, 2},
                                            {13, 1, 4}}) {
        SCOPED_TRACE(testing::Message() << "slot " << slot << ", type " << type);
        // Rows are two layers apart, from 0 at the top to 4 at the bottom. Type 0 gets the row's
        // own layer and type 1 two more, so slot 13 in the middle row gives 2 and 4. Type 20 is 6
        // whatever the row, which slot 2 shows, since in the bottom row type 1 reaches 6 as well.
        // Type 7 is 0 for both rows tried.
        EXPECT_EQ(FightTeam::effectLayerFor(FightTeam::rowLayerOf(slot), type), layer);
    }
}

TEST(FightBars, TheShareIsWorkedOutWideAndIsNothingWithoutAMaximum)
{
    EXPECT_EQ(fightPercent(50, 200), 25);
    // Rounded down: 99.5 gives 99, so a bar reads 100 only when it is full.
    EXPECT_EQ(fightPercent(199, 200), 99);
    EXPECT_EQ(fightPercent(10, 0), 0);
    EXPECT_EQ(fightPercent(10, -5), 0);
    // INT_MAX times 100 does not fit in 32 bits, so the product needs a wider type before the
    // division.
    EXPECT_EQ(fightPercent(INT_MAX, INT_MAX), 100);
    EXPECT_EQ(fightPercent(2'000'000'000, 2'100'000'000), 95);
}
