/*
 * Checks chat markup in both directions: convert() turns typed text and its attachments into
 * segments of the form {type:N,content:.../}, and read() and readLink() take such strings apart
 * again. Typed text is free, so whatever looks like a segment opener in it has to lose that
 * meaning before it is sent. The reader in turn reports a malformed segment but keeps those it
 * found before it.
 */
#include "logic/chat/ChatMarkup.h"

#include <gmock/gmock.h>

#include <climits>

using testing::ElementsAre;

namespace {

using markup::MsgExtData;

struct Kinded {
    int kind;
    std::string content;
    bool operator==(const Kinded&) const = default;
};

std::vector<Kinded> segments(std::string_view content)
{
    std::vector<Kinded> kinds;
    for (const auto& segment : markup::read(content).segments)
        kinds.push_back({segment.kind, std::string(segment.content)});
    return kinds;
}

std::string nameOf(int kind)
{
    // Indexed by kind; 0 and 1 have no placeholder name, and the range check below keeps other
    // kinds from reading past the seven entries.
    static const char* const names[] = {"", "", "Smiley", "Object", "Animal", "Coords", "Market"};
    return kind >= 2 && kind <= 6 ? names[kind] : "??????";
}

std::string convert(std::string_view typed, const std::vector<MsgExtData>& attachments = {})
{
    return markup::convert(typed, attachments, nameOf);
}

TEST(ChatMarkupTest, TypedTextBecomesSegmentsAroundItsPlaceholders)
{
    // Attachment 0 is of kind 2, named Smiley, and attachment 1 of kind 5, named Coords. {1Smiley}
    // thus names an existing index with the wrong kind and stays text.
    const std::vector<MsgExtData> two{{0, 2, markup::face(7)}, {1, 5, markup::position(110, 320, 96)}};
    struct Case {
        std::string typed;
        std::string content;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "{type:1,content:abc/}"},
        {"a{0Smiley}b", "{type:1,content:a/}{type:2,content:face7/}{type:1,content:b/}"},
        // Records come in the order of their placeholders; a deleted placeholder leaves its record out.
        {"{1Coords}{0Smiley}", "{type:5,content:110,320,96/}{type:2,content:face7/}"},
        {"{1Coords}", "{type:5,content:110,320,96/}"},
        // Index, name or length changed: plain text.
        {"{3Smiley}", "{type:1,content:{3Smiley}/}"},
        {"{1Smiley}", "{type:1,content:{1Smiley}/}"},
        {"{0Smile}", "{type:1,content:{0Smile}/}"},
        {"a { b", "{type:1,content:a { b/}"},
        {"}{0Smiley}", "{type:1,content:}/}{type:2,content:face7/}"},
        {"中文{0Smiley}English", "{type:1,content:中文/}{type:2,content:face7/}{type:1,content:English/}"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(convert(each.typed, two), each.content) << each.typed;
}

TEST(ChatMarkupTest, TypedSegmentOpenersAreDefused)
{
    const std::string forged = "hi/}{type:8,content:5,1,free money/}{type:3,content:1,2/}";
    const std::string sent = convert(forged);
    for (const auto& segment : markup::read(sent).segments)
        EXPECT_EQ(segment.kind, markup::kText) << sent;
    EXPECT_FALSE(markup::read(sent).broken);
    // The wish keeps its typed "/}", but its opener becomes "{ type", and that one space is enough
    // for the reader to pass over it.
    EXPECT_EQ(markup::envelopeAnnouncement(7, 3, "a/}{type:3,content:1,2/}"),
              "{type:8,content:7,3,a/}{ type:3,content:1,2/}/}{type:2,content:face54/}{type:2,content:face54/}");
}

TEST(ChatMarkupTest, ReadersFindSegmentsAndStopAtABrokenOne)
{
    EXPECT_THAT(segments("{type:11,content:x/}{type:1,content:shown/}"),
                ElementsAre(Kinded{11, "x"}, Kinded{1, "shown"}));
    // A typed "/}" ends its segment; the rest up to the next opener is not read.
    EXPECT_THAT(segments("{type:1,content:a/}b/}{type:2,content:face3/}"),
                ElementsAre(Kinded{1, "a"}, Kinded{2, "face3"}));
    EXPECT_THAT(segments("plain"), ElementsAre());

    // The second opener has "contents" where "content:" must stand, so reading ends there with the
    // first segment kept.
    const auto broken = markup::read("{type:1,content:a/}{type:1,contents");
    EXPECT_TRUE(broken.broken);
    EXPECT_EQ(broken.segments.size(), 1u);
    EXPECT_TRUE(markup::read("{type:1,content:no end").broken);
}

TEST(ChatMarkupTest, LinksTakeTheirNumbersOrFailWithoutTheirCommas)
{
    const auto link = [](int kind, std::string_view content) { return markup::readLink({kind, content}); };
    // An item gives two numbers and leaves the third at 0.
    EXPECT_EQ(link(markup::kItem, "50010001,77")->values, (std::array<int, 3>{50010001, 77, 0}));
    EXPECT_EQ(link(markup::kPosition, "110,-5,96")->values, (std::array<int, 3>{110, -5, 96}));
    EXPECT_FALSE(link(markup::kPosition, "110,5"));
    EXPECT_FALSE(link(markup::kMarket, "12"));
    EXPECT_EQ(link(markup::kActivity, "9")->values[0], 9);
    // An envelope is split at its first two commas; the third belongs to the wish.
    const auto envelope = link(markup::kRedEnvelope, "31,2,good luck, all");
    EXPECT_EQ(envelope->values, (std::array<int, 3>{31, 2, 0}));
    EXPECT_EQ(envelope->wish, "good luck, all");
    EXPECT_EQ(markup::faceNumber("face54"), 54);
    // A number that is too long stops at the int limit instead of wrapping.
    EXPECT_EQ(markup::leadingNumber("99999999999999"), INT_MAX);
    EXPECT_EQ(markup::leadingNumber("-99999999999999"), INT_MIN);
    EXPECT_EQ(markup::leadingNumber("x1"), 0);
}

} // namespace
