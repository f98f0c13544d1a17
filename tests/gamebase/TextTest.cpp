/*
 * Checks text helpers that need no loaded model: the cutting of table files, a formatter in the
 * manner of printf, text measuring, and the reading of numbers out of codes. Most checks pair an
 * input with its result, and many inputs are malformed on purpose to fix what happens then.
 */
#include "gamebase/Text.h"

#include "gamebase/CCCommStr.h"
#include "gamebase/GameComm.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace std::literals;

TEST(TextTest, TableFileIsCutIntoEntries)
{
    // Breaks between entries are skipped, but one inside a text stays. A semicolon where the text
    // would begin belongs to the text, so "5:;6:x;" is one entry. The backslashes in "\\r\\n2" are
    // plain characters, which makes the id 0. A zero byte ends the file, and the sv suffix is
    // needed to carry it in the literal. The last entry may lack its semicolon, but not its text.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"1:a;2:b;\n", "1[a]2[b]"},
        {"\xEF\xBB\xBF"
         "1:a;\r\n\t2:b;\r\n",
         "1[a]2[b]"},
        {"1:a\r\n;", "1[a\r\n]"},
        {"5:;6:x;", "5[;6:x]"},
        {"1:\t;;2:b", "1[\t;]2[b]"},
        {"1:a;\\r\\n2:b;", "1[a]0[b]"},
        {"1:a;\0 2:b;"sv, "1[a]"},
        {"1:a;2:", "1[a]"},
        {"no colon", ""},
    };
    for (const auto& [content, expected] : cases) {
        std::string entries;
        for (const auto& entry : CCCommStr::parse(content))
            entries += std::to_string(entry.id) + "[" + entry.text + "]";
        EXPECT_EQ(entries, expected) << content;
    }
}

TEST(TextTest, FormatterActsAsPrintfOnAFittingPattern)
{
    EXPECT_EQ(formatText("%s has %d%% at %02d:%02i", "Li"s, -5, 7, 30), "Li has -5% at 07:30");
    // The third value is the int 3, printed as 3.0: arguments are converted to what the pattern
    // asks for, where printf would need the right type.
    EXPECT_EQ(formatText("%.2f|%.f|%-6.1f|%+d|%4d|%lu", 1.256, 2.7F, 3, 4, 5, 6U), "1.26|3|3.0   |+4|   5|6");
}

TEST(TextTest, FormatterSurvivesAPatternThatDoesNotFit)
{
    LogCapture log;
    // A value of another type than the pattern names is written in its own form.
    EXPECT_EQ(formatText("%s/%d/%d", 12, "name", 1.5), "12/name/1.5");
    // Conversions that are not supported stay in the text as written and use up no argument; the 1
    // left over is no error.
    EXPECT_EQ(formatText("%n %p %*d %999999999d 50% down %", 1), "%n %p %*d %999999999d 50% down %");
    // An argument is not read as a pattern again.
    EXPECT_EQ(formatText("%s", "%s%d"), "%s%d");
    EXPECT_EQ(formatText("%+s", "x"), "x");
    EXPECT_EQ(log.count("[er]"), 0);
    // A missing argument leaves its place empty, and this alone is logged as an error.
    EXPECT_EQ(formatText("%d and %s", 1), "1 and ");
    EXPECT_EQ(log.count("[er]"), 1);
}

TEST(TextTest, MeasuresByLeadBytesWithoutPassingTheEnd)
{
    EXPECT_EQ(GameComm::CalTextLength("abc", 2, 1), 2);
    EXPECT_EQ(GameComm::CalTextLength("中文a", 4, 1), 2);
    EXPECT_EQ(GameComm::CalTextLength("", 2, 1), 0);
    EXPECT_EQ(GameComm::CalTextCount("中文a"), 3);
    EXPECT_EQ(GameComm::CalTextCount("a\xFF"), 2);

    // At size 20 these are 13, 10 and 20 wide.
    EXPECT_EQ(GameComm::TextCanUseLen("a,中", 43, 0, 20), 5);
    // All three need 13 + 10 + 20 = 43. At 42 the last one does not fit, which leaves the 2 bytes
    // before it.
    EXPECT_EQ(GameComm::TextCanUseLen("a,中", 42, 0, 20), 2);
    EXPECT_EQ(GameComm::TextCanUseLen("a,中", 43, 43, 20), 0);
    // The lead byte promises three bytes where only one is left, and the count must stop at the
    // end of the text.
    EXPECT_EQ(GameComm::TextCanUseLen("\xE4", 43, 0, 20), 1);
}

TEST(TextTest, ReadsNumbersOutOfCodes)
{
    // Each part is taken modulo 256, so 257 becomes 1. Parts left out are 0, and a text without
    // the code gives white.
    EXPECT_EQ(GameComm::getColor("NC_255_128_257"), (engine::Color{255, 128, 1}));
    EXPECT_EQ(GameComm::getColor("NC_1"), (engine::Color{1, 0, 0}));
    EXPECT_EQ(GameComm::getColor("abc"), (engine::Color{255, 255, 255}));
    EXPECT_EQ(GameComm::getAttribute("  -12,5"), -12);
    EXPECT_EQ(GameComm::getAttribute("99999999999999999999999"), INT_MAX);

    // The pairs 4 and 5, and 24 and 25, lie on either side of a change of type. A name without a
    // number gives 1.
    const std::pair<const char*, int> icons[] = {{"skill4", 1},  {"skill5", 5},  {"skill13.png", 6},
                                                 {"skill24", 3}, {"skill25", 1}, {"sk", 1}};
    for (const auto& [name, type] : icons)
        EXPECT_EQ(GameComm::getSkillBgType(name), type) << name;
}

TEST(TextTest, ComparesAndSplits)
{
    EXPECT_EQ(GameComm::mystrcasecmp("aBc", "AbC"), 0);
    // The bytes of 中 are above 127 and must be compared as unsigned; as signed chars they would be
    // negative and sort before the letter.
    EXPECT_EQ(GameComm::mystrcasecmp("Z", "中"), -1);
    EXPECT_EQ(GameComm::mystrcasecmp("ab", "A"), 1);
    EXPECT_TRUE(GameComm::isSameMapMode(1001, 1002));
    EXPECT_FALSE(GameComm::isSameMapMode(1001, 2001));

    std::string name;
    std::string nickname;
    // Only the first bar separates, so the nickname is "b|c".
    GameComm::decode3rdAccount("a|b|c", name, nickname);
    EXPECT_EQ(name, "a");
    // Without a bar the whole text is the name, and the nickname keeps its value from the call
    // before.
    GameComm::decode3rdAccount("whole", name, nickname);
    EXPECT_EQ(name, "whole");
    EXPECT_EQ(nickname, "b|c");
}

TEST(TextTest, HeadNumberGivesBackItsSexAndPhyle)
{
    for (int head = 0; head < 6; ++head) {
        // Starting from -1 shows that both values are set for each of the six heads; otherwise the
        // way back could not give the same number.
        int sex = -1;
        int phyle = -1;
        GameComm::getSexAndPhyle(head, sex, phyle);
        EXPECT_EQ(GameComm::getHeadBySexAndPhyle(sex, phyle), head);
    }
    EXPECT_EQ(GameComm::getHeadBySexAndPhyle(0, 0), 3);
    EXPECT_EQ(GameComm::getHeightByFigure(6), 110);
}

} // namespace
