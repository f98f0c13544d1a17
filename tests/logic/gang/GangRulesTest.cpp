/*
 * Checks the gang calculations as plain functions, with no login or server, by feeding them values
 * on and next to their limits.
 */
#include "logic/gang/GangRules.h"

#include <gtest/gtest.h>

namespace {

TEST(GangRules, PresenceCountsTheLargestWholeUnit)
{
    struct Case {
        long long seconds;
        int count;
        int unitText;
    };
    // Counts are cut off, not rounded: 200000 seconds are 2.3 days and show as 2. Zero and
    // negative times share one text with a count of 0.
    for (const Case& row : {Case{0, 0, 391}, Case{-5, 0, 391}, Case{59, 59, 963}, Case{60, 1, 962}, Case{3599, 59, 962},
                            Case{3600, 1, 392}, Case{86399, 23, 392}, Case{86400, 1, 393}, Case{200000, 2, 393}}) {
        const auto seen = gang::seenAgo(row.seconds);
        EXPECT_EQ(seen.count, row.count) << row.seconds;
        EXPECT_EQ(seen.unitText, row.unitText) << row.seconds;
    }
}

TEST(GangRules, TheBarFillsBetweenItsMarkersAndBelowTheFirstByTheLastNeed)
{
    const int needs[] = {100, 200, 400, 800};
    EXPECT_FLOAT_EQ(gang::activityFillPercent(needs, 0), 0);
    // Below the first level: in proportion to the last need, not the first.
    EXPECT_FLOAT_EQ(gang::activityFillPercent(needs, 80), 10);
    // Reaching the first need jumps to its marker at 16.2, although 100 of 800 would be 12.5. From
    // there on the bar runs evenly between markers, so 300, halfway from 200 to 400, gives 54.3.
    EXPECT_FLOAT_EQ(gang::activityFillPercent(needs, 100), 16.2f);
    // Between the second and third levels.
    EXPECT_FLOAT_EQ(gang::activityFillPercent(needs, 300), 40.5f + (68.1f - 40.5f) / 2);
    EXPECT_FLOAT_EQ(gang::activityFillPercent(needs, 800), 100);
    EXPECT_FLOAT_EQ(gang::activityFillPercent(needs, 5000), 100);
    EXPECT_FLOAT_EQ(gang::activityFillPercent(needs, -50), 0);
}

TEST(GangRules, ShortOrFlatTablesFillOnlyWhatTheyHave)
{
    EXPECT_FLOAT_EQ(gang::activityFillPercent({}, 500), 0);
    const int two[] = {100, 300};
    // The last need fills the bar however few levels there are; below the first, 30 of 300 gives
    // 10.
    EXPECT_FLOAT_EQ(gang::activityFillPercent(two, 300), 100);
    EXPECT_FLOAT_EQ(gang::activityFillPercent(two, 30), 10);
    const int zeros[] = {0, 0, 0, 0};
    EXPECT_FLOAT_EQ(gang::activityFillPercent(zeros, 0), 100);
    const int flat[] = {0, 0};
    // Here the last need is 0, so a share of it would mean dividing by zero; the expected result
    // is a plain 0.
    EXPECT_FLOAT_EQ(gang::activityFillPercent(std::span(flat).first(1), -1), 0);
    const int level[] = {100, 100, 400, 800};
    // The level is an index from 0, and of equal needs the later one counts.
    EXPECT_EQ(gang::reachedLevel(level, 100), 1);
    const int five[] = {10, 20, 30, 40, 50};
    // A fifth need is not counted: 50 reaches index 4, but the result stops at 3.
    EXPECT_EQ(gang::reachedLevel(five, 50), 3);
}

TEST(GangRules, AStartedHourOfWarCountsWhole)
{
    EXPECT_EQ(gang::warHoursLeft(3600), 1);
    EXPECT_EQ(gang::warHoursLeft(3601), 2);
    EXPECT_EQ(gang::warHoursLeft(1), 1);
    EXPECT_EQ(gang::warHoursLeft(0), 0);
}

TEST(GangRules, ANameNeedsMoreThanTwoBytes)
{
    EXPECT_FALSE(gang::isGangNameLongEnough("ab"));
    EXPECT_FALSE(gang::isGangNameLongEnough(""));
    EXPECT_TRUE(gang::isGangNameLongEnough("abc"));
    // Length is measured in bytes, so a single character of three UTF-8 bytes is long enough.
    EXPECT_TRUE(gang::isGangNameLongEnough("\xe5\xb8\xae"));
}

} // namespace
