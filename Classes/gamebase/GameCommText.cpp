/*
 * Measures and picks apart text, and maps between head, sex, phyle and figure numbers. The
 * measuring functions walk UTF-8 through takeCharacter, which removes one character at a time and
 * trusts its lead byte for the length. The parsers cut fields off the front of a view with
 * takeField and read each one with leadingInt. The figure functions share the kHeads table, whose
 * order getHeadBySexAndPhyle repeats in its arithmetic.
 */
#include "gamebase/GameComm.h"

#include "device/Settings.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/Rows.h"
#include "gamebase/Text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr bool isAscii(unsigned char byte)
{
    return byte < 0x80;
}

// The length that a lead byte announces. A byte that cannot lead counts as five.
std::size_t announcedLength(unsigned char lead)
{
    if (isAscii(lead))
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return (lead & 0xF8) == 0xF0 ? 4 : 5;
}

// Takes the first character off `rest` and returns its lead byte.
unsigned char takeCharacter(std::string_view& rest)
{
    const unsigned char lead = rest.front();
    // The limit matters for a character cut off at the end of the text. At least one byte always
    // goes, so callers' loops end, but the text must not be empty.
    rest.remove_prefix(std::min(announcedLength(lead), rest.size()));
    return lead;
}

// Takes the text up to the next `separator`, and the separator, off `rest`.
std::string_view takeField(std::string_view& rest, char separator)
{
    // Without a separator the field is all that is left, and `rest` becomes empty.
    const auto field = rest.substr(0, rest.find(separator));
    rest.remove_prefix(std::min(field.size() + 1, rest.size()));
    return field;
}

unsigned char toLower(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
}

// An estimate, not a font metric. At size 20 a non-ASCII character takes 20, a letter or digit 10
// + 3 = 13, and a comma 10.
int characterWidth(unsigned char lead, int fontSize)
{
    constexpr int kWideExtra = 3;
    if (!isAscii(lead))
        return fontSize;
    const bool letter = toLower(lead) >= 'a' && toLower(lead) <= 'z';
    const bool wide = letter || std::string_view(" %+.?0123456789").find(lead) != std::string_view::npos;
    return fontSize / 2 + (wide ? kWideExtra : 0);
}

struct Head {
    int sex;
    int phyle;
    int height;
};

// By head number, which is also the figure type.
constexpr Head kHeads[] = {{1, 1, 147}, {0, 1, 148}, {1, 0, 172}, {0, 0, 170}, {1, 2, 155}, {0, 2, 158}};
constexpr int kOtherFigureHeight = 110;

} // namespace

// Returns a number of lines, not a length. Empty text gives 0.
int GameComm::CalTextLength(std::string_view text, int lineWidth, int unit)
{
    int lines = 0;
    int width = 0;
    while (!text.empty()) {
        const auto length = announcedLength(takeCharacter(text));
        if (length != 1 && length != 3)
            engine::log("CalTextLength Special word");
        // Any character that is not ASCII counts as two units, including those logged above.
        width += length == 1 ? unit : 2 * unit;
        // The character that reaches the edge belongs to the line it fills, and its excess is
        // dropped. With lineWidth 10 and unit 4, three letters make 12, which is one line, and the
        // fourth starts the next.
        if (width >= lineWidth) {
            ++lines;
            width = 0;
        }
    }
    return width > 0 ? lines + 1 : lines;
}

// Returns how many bytes from the start fit, ending on a character boundary. With size 20,
// maxWidth 30 and startWidth 0, "abc" reaches 13, 26 and 39, so the result is 2.
int GameComm::TextCanUseLen(std::string_view text, int maxWidth, int startWidth, int fontSize)
{
    std::size_t fitting = 0;
    int width = startWidth;
    for (auto rest = text; !rest.empty() && width < maxWidth;) {
        width += characterWidth(takeCharacter(rest), fontSize);
        if (width <= maxWidth)
            fitting = text.size() - rest.size();
    }
    return static_cast<int>(fitting);
}

int GameComm::CalTextCount(std::string_view text)
{
    int count = 0;
    for (; !text.empty(); ++count)
        takeCharacter(text);
    return count;
}

// True when the text holds at least one byte outside ASCII; false for empty text.
bool GameComm::checkText(std::string_view text)
{
    return !std::ranges::all_of(text, isAscii);
}

// The copy comes from strdup, so the caller owns it and must release it with free().
char* GameComm::mystrdup(const char* text)
{
    return text ? strdup(text) : nullptr;
}

int GameComm::mystrcasecmp(std::string_view a, std::string_view b)
{
    const auto before = [](auto x, auto y) { return std::ranges::lexicographical_compare(x, y, {}, toLower, toLower); };
    // Gives 1, 0 or -1. For "Ab" and "aC" only the second comparison holds, so 0 - 1 is -1.
    return before(b, a) - before(a, b);
}

int GameComm::getAttribute(std::string_view text)
{
    return leadingInt(text);
}

bool GameComm::isGM(std::string_view name)
{
    return name.starts_with("GM");
}

// Without a bar the whole text goes to `first` and `second` keeps what it held. The text must not
// view either output string, since `first` is written before the rest is read.
void GameComm::decode3rdAccount(std::string_view text, std::string& first, std::string& second)
{
    const auto bar = text.find('|');
    first = text.substr(0, bar);
    if (bar != text.npos)
        second = text.substr(bar + 1);
}

engine::Color GameComm::getColor(std::string_view code)
{
    constexpr std::string_view kPrefix = "NC_";
    if (!code.starts_with(kPrefix))
        return engine::kWhite;
    code.remove_prefix(kPrefix.size());
    const auto next = [&] { return leadingInt(takeField(code, '_')) & 0xFF; };
    // Braces guarantee evaluation from left to right, so the fields are taken in order:
    // "NC_255_128_0" gives 255, 128, 0. The mask keeps the low byte, so 256 becomes 0.
    return {next(), next(), next()};
}

// Reads the number after the first five characters and puts it in a group of four: 14 gives (14 -
// 5) / 4 = 2, which is type 6. Numbers below 5 or above 24 get the plain type.
int GameComm::getSkillBgType(std::string_view iconName)
{
    constexpr std::size_t kPrefixLength = 5;
    constexpr int kFirstNumber = 5;
    constexpr int kGroupSize = 4;
    constexpr int kTypeByGroup[] = {5, 2, 6, 4, 3};
    constexpr int kPlainType = 1;

    const int number = leadingInt(iconName.substr(std::min(kPrefixLength, iconName.size())));
    // The lower bound is tested before dividing, because division truncates towards zero and 2 to
    // 4 would otherwise land in group 0.
    const int* type = number < kFirstNumber ? nullptr : rowAt(kTypeByGroup, (number - kFirstNumber) / kGroupSize);
    return type ? *type : kPlainType;
}

int GameComm::getHeightByFigure(int figureType)
{
    const auto* head = rowAt(kHeads, figureType);
    return head ? head->height : kOtherFigureHeight;
}

// Each phyle has two neighbouring heads, sex 1 first: sex 0 with phyle 0 gives 2 + 1 = 3, the row
// {0, 0, 170}. Any phyle other than 0 and 1 counts as 2.
int GameComm::getHeadBySexAndPhyle(int sex, int phyle)
{
    const int firstOfPhyle = phyle == 1 ? 0 : phyle == 0 ? 2 : 4;
    return sex == 1 ? firstOfPhyle : firstOfPhyle + 1;
}

// A head outside the table leaves both outputs untouched and still returns true, so callers should
// set them beforehand.
bool GameComm::getSexAndPhyle(int head, int& sex, int& phyle)
{
    if (const auto* row = rowAt(kHeads, head)) {
        sex = row->sex;
        phyle = row->phyle;
    }
    return true;
}

int GameComm::getAttactTypeByPhyle(int phyle)
{
    return phyle == 0 || phyle == 2 ? 1 : 0;
}

bool GameComm::isSameMapMode(int mapIdA, int mapIdB)
{
    constexpr std::size_t kModeDigits = 3;
    // Compares the leading decimal digits as text: 101203 and 101999 match, while 12 and 120 do
    // not, as a shorter id is compared whole.
    return std::to_string(mapIdA).substr(0, kModeDigits) == std::to_string(mapIdB).substr(0, kModeDigits);
}

std::string GameComm::getQQNumber(int appId)
{
    constexpr std::size_t kKeyLength = 5; // four digits and the colon
    constexpr std::size_t kMaxLength = 15;

    const auto content = engine::files::read("str/QQ.txt").value_or("");
    const auto match = content.find(fmt::format("{}:", appId));
    // A missing file, a missing key or a key with nothing behind it falls back to the device
    // setting.
    if (match == content.npos || content.size() - match <= kKeyLength)
        return device::settings::get("service_qq");
    const auto number = content.substr(match + kKeyLength, kMaxLength);
    // The number ends at the line break, or after 15 characters if none comes sooner.
    return number.substr(0, number.find_first_of("\r\n"));
}

// Reads a count, that many "x,y;" pairs and a last value: "2;10,20;30,40;7" gives the points
// (10,20) and (30,40) and the value 7. Only an unreadable file gives nullopt; an empty one gives
// no points.
std::optional<GameComm::ActionAnchors> GameComm::parseAcitonAnchorPoint(const std::string& fileName)
{
    const auto content = engine::files::read(fileName);
    if (!content)
        return std::nullopt;

    ActionAnchors anchors;
    std::string_view rest = *content;
    // The count is believed only as far as the file goes.
    for (int left = leadingInt(takeField(rest, ';')); left > 0 && rest.find(',') != rest.npos; --left) {
        const int x = leadingInt(takeField(rest, ','));
        const int y = leadingInt(takeField(rest, ';'));
        anchors.points.push_back({x, y});
    }
    anchors.value = leadingInt(rest);
    return anchors;
}
