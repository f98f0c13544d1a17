/*
 * Takes chat content apart into segments and builds such content. read() cuts a message into kinds
 * and contents, and readLink(), faceNumber() and throwValue() then turn the content of one segment
 * into numbers. In the other direction convert() walks the edit-box text, wraps the typed
 * stretches with text() and sets the finished attachment segments between them. Typed text goes
 * through defused() before it is wrapped, because the format has no escaping.
 */
#include "logic/chat/ChatMarkup.h"

#include "engine/Numbers.h"

#include <fmt/format.h>

namespace markup {
namespace {

constexpr std::string_view kOpening = "{type:";
constexpr std::string_view kDefusedOpening = "{ type:";
constexpr std::string_view kContent = "content:";
constexpr std::string_view kClosing = "/}";
constexpr std::string_view kFacePrefix = "face";
constexpr auto kNowhere = std::string_view::npos;

// Empty beyond the end.
std::string_view from(std::string_view text, std::size_t start)
{
    return text.substr(std::min(start, text.size()));
}

// How many numbers each link kind carries.
int numbersOf(int kind)
{
    // The wish of a red envelope counts as its third field, though it is text. Kinds without
    // fields, unknown ones included, give 0, and readLink() then returns a link of zeros.
    switch (kind) {
    case kItem:
    case kPet:
    case kMarket:
        return 2;
    case kPosition:
    case kRedEnvelope:
        return 3;
    case kActivity:
        return 1;
    default:
        return 0;
    }
}

std::string segment(int kind, std::string_view content)
{
    return fmt::format("{{type:{},content:{}/}}", kind, content);
}

} // namespace

int leadingNumber(std::string_view text)
{
    return engine::leadingInt(text);
}

Reading read(std::string_view content)
{
    Reading reading;
    for (std::size_t at = 0;;) {
        const std::size_t opening = content.find(kOpening, at);
        if (opening == kNowhere)
            break;
        // For "{type:1,content:Hi/}" with opening at 0, kindStart is 6, mark 8, start 16 and
        // closing 18, which gives kind 1 and "Hi".
        const std::size_t kindStart = opening + kOpening.size();
        const std::size_t mark = content.find(kContent, kindStart);
        const std::size_t start = mark == kNowhere ? kNowhere : mark + kContent.size();
        const std::size_t closing = start == kNowhere ? kNowhere : content.find(kClosing, start);
        if (closing == kNowhere) {
            reading.broken = true;
            break;
        }
        reading.segments.push_back({leadingNumber(from(content, kindStart)), content.substr(start, closing - start)});
        at = closing;
    }
    return reading;
}

std::optional<Link> readLink(const Segment& segment)
{
    Link link{.kind = segment.kind};
    const int count = numbersOf(segment.kind);
    std::string_view rest = segment.content;
    // For kind 5 and "110,320,96" the rounds read 110, 320 and 96, and rest is cut behind a comma
    // between them. The last field needs no comma, so the loop ends before it looks for one.
    for (int index = 0; index < count; ++index) {
        // The wish may hold commas itself, so it is taken whole: "12,3,Luck, all" gives 12, 3 and
        // the wish "Luck, all".
        if (segment.kind == kRedEnvelope && index == 2) {
            link.wish = rest;
            break;
        }
        link.values[static_cast<std::size_t>(index)] = leadingNumber(rest);
        if (index + 1 == count)
            break;
        const std::size_t comma = rest.find(',');
        if (comma == kNowhere)
            return std::nullopt;
        rest.remove_prefix(comma + 1);
    }
    return link;
}

int faceNumber(std::string_view content)
{
    return leadingNumber(from(content, kFacePrefix.size()));
}

int throwValue(std::string_view content)
{
    return leadingNumber(content);
}

long long throwPicture(int kind, int value)
{
    constexpr long long kFingerGuessFirstPicture = 10;
    return kind == kFingerGuess ? kFingerGuessFirstPicture + value : value;
}

std::string defused(std::string_view typed)
{
    std::string safe;
    safe.reserve(typed.size());
    for (std::size_t at = 0;;) {
        const std::size_t opening = typed.find(kOpening, at);
        if (opening == kNowhere) {
            safe += typed.substr(at);
            return safe;
        }
        safe += typed.substr(at, opening - at);
        safe += kDefusedOpening;
        // The search goes on behind the original opener. The added blank turns "{type:1" into "{
        // type:1", in which read() finds no opener.
        at = opening + kOpening.size();
    }
}

std::string text(std::string_view typed)
{
    return segment(kText, defused(typed));
}

std::string face(int number)
{
    return fmt::format("{{type:2,content:face{}/}}", number);
}

std::string item(int articleId, int ownId)
{
    return fmt::format("{{type:3,content:{},{}/}}", articleId, ownId);
}

std::string pet(int monsterType, int ownId)
{
    return fmt::format("{{type:4,content:{},{}/}}", monsterType, ownId);
}

std::string position(int mapId, int x, int y)
{
    return fmt::format("{{type:5,content:{},{},{}/}}", mapId, x, y);
}

std::string market(int articleId, int tradeId)
{
    return fmt::format("{{type:6,content:{},{}/}}", articleId, tradeId);
}

std::string game(int kind, int value)
{
    return fmt::format("{{type:{},content:{}/}}", kind, value);
}

std::string envelopeAnnouncement(int envelopeId, std::uint32_t number, std::string_view wish)
{
    return fmt::format("{{type:8,content:{},{},{}/}}{{type:2,content:face54/}}{{type:2,content:face54/}}", envelopeId,
                       number, defused(wish));
}

std::string placeholder(int index, std::string_view kindName)
{
    // A one-digit index and a six-byte name make nine bytes. Index 10 would make ten, and
    // convert() would leave it as text.
    return fmt::format("{{{}{}}}", index, kindName);
}

std::string convert(std::string_view typed, std::span<const MsgExtData> attachments,
                    const std::function<std::string(int kind)>& kindName)
{
    std::string output;
    std::size_t start = 0;
    // start is the first byte not yet written, search the place to look from. A brace pair that
    // names no attachment moves only search, so its bytes stay in one text segment with what
    // surrounds them.
    for (std::size_t search = 0;;) {
        const std::size_t open = typed.find('{', search);
        const std::size_t close = typed.find('}', search);
        if (open == kNowhere || close == kNowhere)
            break;
        const MsgExtData* named = nullptr;
        // With open at 3, close must be 11, the digit is at 4 and the name fills 5 to 10. The
        // length test comes first and so keeps typed[open + 1] in range.
        if (close == open + kPlaceholderSize - 1 && typed[open + 1] >= '0' && typed[open + 1] <= '9') {
            const auto index = static_cast<std::size_t>(typed[open + 1] - '0');
            if (index < attachments.size() &&
                typed.substr(open + 2, close - open - 2) == kindName(attachments[index].kind))
                named = &attachments[index];
        }
        search = close + 1;
        if (!named)
            continue;
        // Placeholders that touch leave no text between them, and no empty segment is written.
        if (open > start)
            output += text(typed.substr(start, open - start));
        output += named->text;
        start = search;
    }
    if (start < typed.size())
        output += text(typed.substr(start));
    return output;
}

} // namespace markup
