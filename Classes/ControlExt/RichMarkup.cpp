/*
 * Reads mark-up from the front, one token per call, and shortens the caller's view by what it
 * took. An escape is tried first, then line breaks, then tags, and whatever fits none of these
 * comes out as ordinary text. A malformed tag is therefore shown, not dropped. The escape function
 * puts the escape byte before characters that could otherwise start something special.
 */
#include "ControlExt/RichMarkup.h"

#include "engine/Files.h"
#include "engine/Utf8.h"
#include "gamebase/Text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace markup {
namespace {

using Kind = Token::Kind;

// Makes the character after it ordinary text.
constexpr char kEscape = '\x1b';
// The last two are line breaks written out as backslashes and letters. No entry is the beginning
// of another, so their order does not matter.
constexpr std::string_view kLineBreaks[] = {"\n", "\r\n", R"(\r\n)", R"(\\r\\n)"};
constexpr std::size_t kClosingTagLength = 4;
// Bounds the search for a closing brace, so that a text of nothing but opening ones is read in linear time.
constexpr std::size_t kMaxTagLength = 64;

// The argument of a tag, from the text after its letter. `count` becomes the characters up to the closing brace.
std::optional<std::string_view> GetAttribute(std::string_view text, std::size_t& count)
{
    count = text.substr(0, kMaxTagLength).find('}');
    if (count == std::string_view::npos)
        return std::nullopt;
    // The closing brace is not a space, so the search stops there at the latest. From " 24}" the
    // count is 3 and the argument "24"; spaces alone give an empty argument.
    const std::size_t start = text.find_first_not_of(' ');
    return text.substr(start, count - start);
}

// From "#rrggbb".
engine::Color ParseColor(std::string_view argument)
{
    // Relies on checkC having accepted the body, which guarantees the leading # and six digits
    // after it.
    std::uint32_t rgb = 0;
    std::from_chars(argument.data() + 1, argument.data() + argument.size(), rgb, 16);
    return engine::Color::fromRgb(rgb);
}

std::string pictureFile(std::string_view name)
{
    return std::string(name) + ".png";
}

// Whether the tag with that letter is valid; `body` is what stands between the letter and the closing brace.
bool checkC(char letter, std::string_view body, std::string_view argument)
{
    switch (letter) {
    case 'c':
        // Exactly one space, the # and six lower-case hex digits; anything else leaves the tag as
        // text.
        return body.size() == 8 && body.starts_with(" #") && body.find_first_not_of("0123456789abcdef", 2) == body.npos;
    case 'f':
        return leadingInt(argument) > 0;
    case 'i':
        // The name comes from the text and becomes part of a file name, so its length and form are
        // checked before the file is looked for.
        return argument.size() <= kMaxPictureName && engine::files::isSafeName(argument) &&
               engine::files::exists(pictureFile(argument));
    default:
        return false;
    }
}

std::optional<Token> takeClosingTag(std::string_view& text)
{
    const bool color = text.starts_with("{/c");
    if (!color && !text.starts_with("{/f"))
        return std::nullopt;
    // The bound covers a text that ends right after the tag's letter, since removing more than is
    // left is undefined.
    text.remove_prefix(std::min(kClosingTagLength, text.size()));
    return Token{color ? Kind::EndColor : Kind::EndFontSize};
}

std::optional<Token> takeOpeningTag(std::string_view& text)
{
    if (text.size() < 2)
        return std::nullopt;
    const char letter = text[1];
    const std::string_view rest = text.substr(2);
    std::size_t count = 0;
    const auto argument = GetAttribute(rest, count);
    if (!argument || !checkC(letter, rest.substr(0, count), *argument))
        return std::nullopt;

    // The text is changed only after every check has passed, so takeToken can still read a refused
    // tag from its brace.
    text = rest.substr(count + 1);
    if (letter == 'c')
        return Token{.kind = Kind::Color, .color = ParseColor(*argument)};
    if (letter == 'f')
        return Token{.kind = Kind::FontSize, .fontSize = std::min(leadingInt(*argument), kMaxFontSize)};
    return Token{Kind::Picture, pictureFile(*argument)};
}

Token takeCharacter(std::string_view& text, Kind kind)
{
    const std::string_view before = text;
    engine::takeCharacter(text);
    return {kind, std::string(before.substr(0, before.size() - text.size()))};
}

} // namespace

Token takeToken(std::string_view& text)
{
    // An escape byte that ends the text has nothing to act on and is taken as a character itself.
    if (text.size() > 1 && text.front() == kEscape) {
        text.remove_prefix(1);
        return takeCharacter(text, Kind::Character);
    }
    for (const std::string_view lineBreak : kLineBreaks) {
        if (text.starts_with(lineBreak)) {
            text.remove_prefix(lineBreak.size());
            return {Kind::LineBreak};
        }
    }
    if (text.front() != '{')
        return takeCharacter(text, Kind::Character);
    if (auto tag = takeClosingTag(text))
        return *tag;
    if (auto tag = takeOpeningTag(text))
        return *tag;
    // Takes the brace alone, so "{x}" becomes a Brace followed by the characters x and }.
    return takeCharacter(text, Kind::Brace);
}

std::string escape(std::string_view text)
{
    std::string escaped;
    for (const char byte : text) {
        // All three are single ASCII bytes, which never occur inside a longer UTF-8 character, so
        // going byte by byte is enough. The backslash is included because it can begin a
        // written-out line break.
        if (byte == '{' || byte == '\\' || byte == kEscape)
            escaped += kEscape;
        escaped += byte;
    }
    return escaped;
}

} // namespace markup
