// The calendar's configuration and the order of its entries, as plain values.

#include "dialogs/daily/DailyActiveConf.h"
#include "dialogs/daily/DialogDailyActive.h"
#include "logic/activity/VXGameActivityMgr.h"

#include "support/Growth.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>
#include <map>

using daily_conf::parseConf;
using daily_conf::parseString;
using testing::ElementsAre;
using testing::Optional;

namespace {

// Turns a time of day into seconds after midnight, the unit of the activity windows: hours(12, 30)
// is 43,200 + 1,800 = 45,000.
constexpr int hours(int h, int m = 0)
{
    return h * 3600 + m * 60;
}

// Makes an entry of the limited list. A bossBegin ties it to the one window that begins at that
// second, which is how several windows of activity 3 get entries of their own; -1 leaves the entry
// to all windows of its id.
ActItem limited(int id, int bossBegin = -1)
{
    ActItem entry;
    entry.id = id;
    entry.isLimit = true;
    entry.bossBegintick = bossBegin;
    return entry;
}

std::vector<int> keysOf(const std::vector<ActItem>& entries)
{
    std::vector<int> keys;
    for (const auto& entry : entries)
        keys.push_back(entry.sortKey);
    return keys;
}

std::vector<int> bossBeginsOf(const std::vector<ActItem>& entries)
{
    std::vector<int> begins;
    for (const auto& entry : entries)
        begins.push_back(entry.bossBegintick);
    return begins;
}

TEST(DailyConf, AKeyIsFoundAtItsFirstOccurrenceAndItsValueRunsToTheSemicolon)
{
    // "daily_0_id" stands inside the explanation of another entry before its own key.
    const std::string text = "dailycount=1; x_explain=see daily_0_id=7; daily_0_id=2; daily_0_name=  Two words ;";
    // The search is for plain text, so the 7 inside the explanation wins over the entry's real key
    // with its 2.
    EXPECT_THAT(parseString(text, "daily_0_id"), Optional(std::string("7")));
    // Blanks before a value are dropped and those behind it are kept, so the space in front of the
    // semicolon stays.
    EXPECT_THAT(parseString(text, "daily_0_name"), Optional(std::string("Two words ")));
    EXPECT_EQ(parseString(text, "daily_0_tip"), std::nullopt);
    EXPECT_THAT(parseString("limitcount= 3", "limitcount"), Optional(std::string("3"))) << "no ';' at the end";
    // Text without a leading number reads as 0, and reading stops at the first character that is
    // not a digit.
    EXPECT_EQ(daily_conf::toInt("abc"), 0);
    EXPECT_EQ(daily_conf::toInt("-12;"), -12);
}

TEST(DailyConf, EntriesKeepTheirDefaultsForMissingKeysAndOnlyTheWorldBossReadsItsWindow)
{
    // The keys left out here matter as much as those given: the checks below tell a default apart
    // from a value carried over from an earlier key. A hasRank of 2 reads as false and one of 1 as
    // true.
    const auto conf = parseConf("dailycount=1; daily_0_id=4; daily_0_hasRank=2; daily_0_award=10080001,,10090001;"
                                "limitcount=2; limit_0_id=3; limit_0_bossBegintick=46800; limit_0_hasRank=1;"
                                "limit_1_id=5; limit_1_bossBegintick=99;"
                                "awardcount=1; award_0_index=0; award_0_value=20");
    ASSERT_EQ(conf.daily.size(), 1u);
    const auto& daily = conf.daily[0];
    EXPECT_EQ(daily.id, 4);
    EXPECT_FALSE(daily.hasRank);
    EXPECT_FALSE(daily.isLimit);
    // A missing key keeps the default instead of the value read before it.
    EXPECT_EQ(daily.name, "");
    EXPECT_EQ(daily.moveMapId, -1);
    EXPECT_EQ(daily.npcId, -1);
    EXPECT_EQ(daily.openLv, 0);
    // The empty part between the two commas gives no id, not an id of 0.
    EXPECT_THAT(daily.awardIds(), ElementsAre(10080001, 10090001));

    ASSERT_EQ(conf.limited.size(), 2u);
    // 46,800 is 13:00. It is read because the entry's id is 3; the entry of id 5 has the key too,
    // but keeps -1.
    EXPECT_EQ(conf.limited[0].bossBegintick, 46800);
    EXPECT_TRUE(conf.limited[0].hasRank);
    EXPECT_TRUE(conf.limited[1].hasRank) << "true until a key says otherwise";
    EXPECT_EQ(conf.limited[1].bossBegintick, -1);
    EXPECT_TRUE(conf.limited[1].isLimit);

    ASSERT_EQ(conf.awards.size(), 1u);
    EXPECT_EQ(conf.awards[0].value, 20);
    EXPECT_EQ(conf.awards[0].boxid, 0);
}

TEST(DailyConf, ACountBeyondTheEntriesOfTheFileIsCutToThem)
{
    const auto conf = parseConf("dailycount=2000000000; daily_0_id=4; daily_1_name=Five;"
                                "limitcount=3; limit_0_id=3; limit_2_id=8;"
                                "awardcount=10080001; award_0_value=20;");
    // A count is an upper limit, not a promise, so two billion must not lead to two billion
    // entries. Index 1 is named by its name key alone, and that is enough to make an entry.
    ASSERT_EQ(conf.daily.size(), 2u);
    EXPECT_EQ(conf.daily[1].name, "Five");
    ASSERT_EQ(conf.limited.size(), 1u) << "the list ends before the first index that no key names";
    EXPECT_EQ(conf.limited[0].id, 3);
    ASSERT_EQ(conf.awards.size(), 1u);
    EXPECT_EQ(conf.awards[0].value, 20);
}

TEST(DailyConf, DailyEntriesAreOrderedInProgressAvailableBuyableExhausted)
{
    using State = daily_conf::DailyState;
    // Kind 1 has used its 5 runs and bought all 3 extra ones: exhausted. Kind 2 has used its 2
    // runs but may buy 2 more: buyable. Kind 4 has a task, so it is in progress; kind 3 has one as
    // well, but its dailyClass of 1 makes it merely available. Kind 5, known but without a record,
    // is available too.
    const std::map<int, State> states{
        {1, {.hasRecord = true, .docount = 5, .allcount = 5, .buycount = 3, .canbuycount = 3}},
        {2, {.hasRecord = true, .docount = 2, .allcount = 2, .buycount = 0, .canbuycount = 2}},
        {3, {.hasRecord = true, .dailyClass = 1, .taskid = 301}},
        {4, {.hasRecord = true, .taskid = 301}},
        {5, {}},
    };
    std::vector<ActItem> entries(6);
    for (int i = 0; i < 6; ++i)
        entries[i].id = i + 1;
    // The sort asks for states through this function, and an empty answer means that the kind is
    // not defined; such an entry goes in front, because -1 is below the other keys.
    daily_conf::sortDaily(entries, [&](int kind) -> std::optional<State> {
        if (const auto found = states.find(kind); found != states.end())
            return found->second;
        return std::nullopt;
    });
    std::vector<int> ids;
    for (const auto& entry : entries)
        ids.push_back(entry.id);
    // Kind 6 has no definition and keeps its key of -1.
    EXPECT_THAT(ids, ElementsAre(6, 4, 3, 5, 2, 1));
    // Kinds 3 and 5 share the key 1 and keep the order in which they were given.
    EXPECT_THAT(keysOf(entries), ElementsAre(-1, 0, 1, 1, 2, 3));
}

TEST(DailyConf, ThreeBossWindowsAreListedApartOpenUpcomingAndOver)
{
    const std::vector<VXGameObjActivityPlan> plans{
        {3, hours(12), hours(12, 30)}, {3, hours(18), hours(18, 30)}, {3, hours(21), hours(21, 30)}};
    // Given out of order on purpose, so that the sort and not the input decides the result.
    std::vector<ActItem> entries{limited(3, hours(21)), limited(3, hours(12)), limited(3, hours(18))};

    daily_conf::sortLimited(entries, plans, hours(19));
    EXPECT_THAT(bossBeginsOf(entries), ElementsAre(hours(12), hours(18), hours(21)))
        << "the boss's last window has not ended, so none is over";
    // An entry not yet open gets its begin plus 90,000. That is more than the 86,400 seconds of a
    // day, so it sorts behind an open entry, whose key is the bare begin: noon gives 43,200 +
    // 90,000 = 133,200.
    EXPECT_THAT(keysOf(entries), ElementsAre(hours(12) + 90000, hours(18) + 90000, hours(21) + 90000));
    EXPECT_EQ(entries[0].windowBegintick, hours(12));
    EXPECT_EQ(entries[0].windowEndtick, hours(12, 30));

    // At 18:10 the second window is open and moves to the front. The same entries are sorted a
    // second time, so ticks written by the first call have to be set back as well.
    daily_conf::sortLimited(entries, plans, hours(18, 10));
    EXPECT_THAT(bossBeginsOf(entries), ElementsAre(hours(18), hours(12), hours(21)));
    EXPECT_EQ(entries[0].sortKey, hours(18));
    EXPECT_EQ(entries[0].windowBegintick, 0) << "an open window leaves the ticks at 0";

    // The last window closed at 21:30, and with it the windows of noon and six o'clock count as
    // over too.
    daily_conf::sortLimited(entries, plans, hours(22));
    EXPECT_THAT(keysOf(entries), ElementsAre(ActItem::kOver, ActItem::kOver, ActItem::kOver));
}

TEST(DailyConf, TheEarliestWindowDecidesAnUpcomingEntryAndTheListEndsWithTheOverOnes)
{
    // At 15:00 activity 4 is open. Activity 2 is upcoming because of its evening window, yet its
    // key comes from the earlier one at noon. Activity 5 ended at 10:00, and 7 has no window. The
    // boss entry wants a window at 20:00, but the day has one at 13:00, so it counts as having
    // none.
    const std::vector<VXGameObjActivityPlan> plans{{2, hours(20), hours(20, 30)},
                                                   {2, hours(12), hours(12, 30)},
                                                   {4, hours(14), hours(16)},
                                                   {5, hours(8), hours(10)},
                                                   {3, hours(13), hours(14)}};
    std::vector<ActItem> entries{limited(5), limited(7), limited(2), limited(4), limited(3, hours(20))};
    daily_conf::sortLimited(entries, plans, hours(15));
    std::vector<int> ids;
    for (const auto& entry : entries)
        ids.push_back(entry.id);
    EXPECT_THAT(ids, ElementsAre(4, 2, 7, 3, 5));
    EXPECT_THAT(keysOf(entries),
                ElementsAre(hours(14), hours(12) + 90000, ActItem::kNoWindow, ActItem::kNoWindow, ActItem::kOver))
        << "a boss entry whose window the day lacks has none";
}

TEST(DailyConf, AWindowThatBeginsLateInTheServersAnswerStaysLastAmongTheUpcoming)
{
    // Adding 90,000 to the largest int would overflow to a negative key and put the entry first.
    // The key stops at 2,147,483,647 instead, which keeps it behind the one of 20:00.
    const std::vector<VXGameObjActivityPlan> plans{{3, 2147483647, 2147483647}, {2, hours(20), hours(21)}};
    std::vector<ActItem> entries{limited(3, 2147483647), limited(2)};
    daily_conf::sortLimited(entries, plans, hours(15));
    EXPECT_THAT(keysOf(entries), ElementsAre(hours(20) + 90000, 2147483647));
}

TEST(DailyConf, TheScoreBarFillsStraightFromTheFirstToTheLastMarker)
{
    // Markers at 100, 235, 370 and 505 of a bar that begins at 40.
    const std::vector<std::pair<float, int>> markers{{100, 20}, {235, 40}, {370, 60}, {505, 80}};
    // Up to the first marker the bar is 100 - 40 = 60 wide. A score of 50 is 30 of the 60 points
    // from the first tier to the last, so half of the 405 between their markers is added: 262.5.
    EXPECT_FLOAT_EQ(DialogDailyActive::fillWidth(50, 40, markers, 750), 60 + 30 * 405.0f / 60);
    // Below the first tier the width grows with the score: 5 of 20 points fill a quarter of 60.
    EXPECT_FLOAT_EQ(DialogDailyActive::fillWidth(5, 40, markers, 750), 15);
    // Reaching the last tier fills the whole bar of 750, not just the part up to its marker.
    EXPECT_FLOAT_EQ(DialogDailyActive::fillWidth(80, 40, markers, 750), 750);
    EXPECT_FLOAT_EQ(DialogDailyActive::fillWidth(30, 40, {}, 750), 0) << "no tier: nothing to fill";

    // Tiers at the ends of int: half the way from the lowest to the highest is 2^31 - 0.5 of 2^32 - 1.
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    const std::vector<std::pair<float, int>> extremes{{100, kLowest}, {505, kHighest}};
    EXPECT_NEAR(DialogDailyActive::fillWidth(0, 40, extremes, 750), 60 + 405 / 2.0f, 0.01);
    // A score equal to the first tier ends exactly at its marker, also when that tier is the
    // lowest int and no share of it can be taken.
    EXPECT_FLOAT_EQ(DialogDailyActive::fillWidth(kLowest, 40, extremes, 750), 60);
    // One point short of the last tier still lies on the slope, next to the marker at 505 - 40 =
    // 465, and does not jump to 750.
    EXPECT_NEAR(DialogDailyActive::fillWidth(kHighest - 1, 40, extremes, 750), 505 - 40, 0.01);
    // With a single marker there is no stretch between tiers; the score is measured against that
    // one tier and stops just short of 60.
    EXPECT_NEAR(DialogDailyActive::fillWidth(kHighest - 1, 40, {{100, kHighest}}, 750), 60, 0.01);
}

TEST(DailyConf, ALongFileIsReadInTimeOfItsLength)
{
    const auto fileOf = [](int length) {
        // Each index adds 16 keys to both lists and 4 to the awards, so 2,000 indices make 72,000
        // keys. Searching the text from its start for each of them would take time that grows with
        // the square of the length.
        std::string text = fmt::format("dailycount={}; limitcount={}; awardcount={};", length, length, length);
        for (int i = 0; i < length; ++i) {
            for (const char* list : {"daily", "limit"})
                text += fmt::format("{0}_{1}_id={2}; {0}_{1}_name=Name {1}; {0}_{1}_image=i; {0}_{1}_titledesc=t; "
                                    "{0}_{1}_describe=d; {0}_{1}_explain=e; {0}_{1}_award=1,2; {0}_{1}_hasRank=1; "
                                    "{0}_{1}_moveMapId=101; {0}_{1}_npcId=5; {0}_{1}_openTime=o; {0}_{1}_openLv=3; "
                                    "{0}_{1}_tip=p; {0}_{1}_type=1; {0}_{1}_condition=2; {0}_{1}_bossBegintick={1};",
                                    list, i, i % 5);
            text += fmt::format("award_{0}_index={0}; award_{0}_image=1; award_{0}_boxid=2; award_{0}_value={0};", i);
        }
        return text;
    };
    DailyActiveConf conf;
    // The text is built outside the measured part, so its own cost does not count. conf is
    // declared outside because the checks below read what the run of full length left in it.
    expectLinearGrowth("the daily activity file", 2'000, [&](int length) {
        const auto text = fileOf(length);
        return secondsOf([&] { conf = parseConf(text); });
    });
    ASSERT_EQ(conf.daily.size(), 2'000u);
    ASSERT_EQ(conf.limited.size(), 2'000u);
    ASSERT_EQ(conf.awards.size(), 2'000u);
    EXPECT_EQ(conf.daily[1'234].name, "Name 1234");
    EXPECT_EQ(conf.daily[1'234].bossBegintick, -1);
    EXPECT_EQ(conf.limited[1'233].id, 3);
    // Ids are the index modulo 5: 1,233 gives 3, the world boss, which takes its window, while
    // 1,234 gives 4 and keeps -1.
    EXPECT_EQ(conf.limited[1'233].bossBegintick, 1'233);
    EXPECT_EQ(conf.limited[1'234].bossBegintick, -1) << "only the world boss reads its window";
    EXPECT_EQ(conf.awards[1'999].value, 1'999);
}

TEST(DailyConf, AKeyInsideAnotherKeyOrValueIsStillItsFirstOccurrence)
{
    // Keys match anywhere: daily_0_id is found inside xdaily_0_idle and takes its 4, and
    // daily_1_id inside the name of entry 0, where "9 and" reads as 9. The key daily_01_id does
    // not match, since its index is written differently. limit_0_award_0_value serves as
    // limit_0_award and also as the first award_0_value, so both read 6.
    const auto conf = parseConf("dailycount=3; xdaily_0_idle=4; daily_0_name=See daily_1_id=9 and;"
                                "daily_1_id=2; daily_01_id=8; daily_2_id=5; limitcount=1; limit_0_award_0_value=6;"
                                "awardcount=1; award_0_value=7;");
    ASSERT_EQ(conf.daily.size(), 3u);
    EXPECT_EQ(conf.daily[0].id, 4);
    EXPECT_EQ(conf.daily[0].name, "See daily_1_id=9 and");
    EXPECT_EQ(conf.daily[1].id, 9);
    EXPECT_EQ(conf.daily[2].id, 5);
    ASSERT_EQ(conf.limited.size(), 1u);
    EXPECT_EQ(conf.limited[0].award, "6");
    ASSERT_EQ(conf.awards.size(), 1u);
    EXPECT_EQ(conf.awards[0].value, 6);
}

TEST(DailyConf, LongListsOfWindowsAndEntriesAreOrderedInTimeOfTheirLength)
{
    constexpr int kNow = 50'000;
    // Each activity two windows: over, open now, upcoming or one of each, by its id.
    const auto windowsOf = [](int length) {
        std::vector<VXGameObjActivityPlan> plans;
        for (int i = 0; i < length; ++i) {
            const int id = 10 + i / 2;
            switch (id % 3) {
            case 0:
                // Even at the full length of 40,000 the latest of these ends at 41,999, before
                // kNow, so they stay over.
                plans.push_back({id, 1'000 + i, 2'000 + i});
                break;
            case 1:
                plans.push_back({id, kNow - 10, kNow + i});
                break;
            default:
                // Both ends lie after kNow and grow with the index, so the upcoming entries keep
                // the order of their ids.
                plans.push_back({id, kNow + 10 + i, kNow + 20 + i});
                break;
            }
        }
        return plans;
    };
    std::vector<ActItem> entries;
    expectLinearGrowth("the limited list", 40'000, [&](int length) {
        const auto plans = windowsOf(length);
        entries.clear();
        // Two entries more than there are ids with windows; these end up between the upcoming and
        // the over ones.
        for (int i = 0; i < length / 2 + 2; ++i)
            entries.push_back(limited(10 + i));
        return secondsOf([&] { daily_conf::sortLimited(entries, plans, kNow); });
    });
    ASSERT_EQ(entries.size(), 20'002u);
    // Of ids 10 to 20,009: 6,667 open, 6,667 upcoming and 6,666 over; 20,010 and 20,011 have no window.
    EXPECT_EQ(entries[6'666].sortKey, kNow - 10);
    // Id 11 has the windows of i = 2 and i = 3. The first begins at kNow + 10 + 2 and ends at kNow
    // + 20 + 2, which gives the 12 here and the 22 below.
    EXPECT_EQ(entries[6'667].sortKey, kNow + 12 + ActItem::kUpcoming) << "id 11, whose earlier window is its first";
    EXPECT_EQ(entries[6'667].windowEndtick, kNow + 22);
    EXPECT_EQ(entries[13'333].id, 20'009) << "the last upcoming";
    // 6,667 open and 6,667 upcoming entries fill the places up to 13,333, so the two without a
    // window follow at 13,334 and 13,335, and the over ones begin at 13,336.
    EXPECT_EQ(entries[13'334].sortKey, ActItem::kNoWindow);
    EXPECT_EQ(entries[13'335].sortKey, ActItem::kNoWindow);
    EXPECT_EQ(entries[13'336].sortKey, ActItem::kOver);
    EXPECT_EQ(entries.back().sortKey, ActItem::kOver);
}

} // namespace
