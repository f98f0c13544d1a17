/*
 * Measures each character once, cuts the result into lines and then gives every remaining
 * character a pen position, from the top line down. The lines are views into the measured array,
 * not copies, so that array has to outlive them. Dropping lines for height comes before the text
 * is sized and aligned, so the lines left out take no room.
 */
#include "engine/TextLayout.h"

#include "engine/Font.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {
namespace {

struct Measured {
    char32_t character;
    float advance;
};

using Run = std::span<const Measured>;

std::vector<Measured> measure(std::string_view text, Font& font, float fontSize)
{
    std::vector<Measured> measured;
    // A character takes at least one byte, so the byte count is enough room.
    measured.reserve(text.size());
    while (!text.empty()) {
        const char32_t character = takeCharacter(text);
        measured.push_back({character, font.advance(character, fontSize)});
    }
    return measured;
}

float widthOf(Run run)
{
    float width = 0;
    for (const Measured& each : run)
        width += each.advance;
    return width;
}

bool mayBreakBetween(char32_t before, char32_t after)
{
    constexpr char32_t kFirstCjk = 0x2e80;
    constexpr std::u32string_view kNeverStartsALine = U"，。、！？：；）》」』】,.!?:;)";
    // Tested first, so even a closing mark may start a line when a blank precedes it.
    if (before == U' ' || after == U' ')
        return true;
    return (before >= kFirstCjk || after >= kFirstCjk) && kNeverStartsALine.find(after) == std::u32string_view::npos;
}

// How many characters of a paragraph go on its first line; at least one.
std::size_t countFitting(Run paragraph, float maxWidth)
{
    // Zero means no break was found, and the word is then cut at the character that overflows.
    // With advances of 10 and a width of 35, "ab cde" overflows at "c", where the last break is 3,
    // so the line takes "ab" and the blank.
    std::size_t lastBreak = 0;
    float width = paragraph[0].advance;
    for (std::size_t i = 1; i < paragraph.size(); ++i) {
        if (mayBreakBetween(paragraph[i - 1].character, paragraph[i].character))
            lastBreak = i;
        width += paragraph[i].advance;
        if (width > maxWidth)
            return lastBreak > 0 ? lastBreak : i;
    }
    return paragraph.size();
}

void wrap(Run paragraph, float maxWidth, std::vector<Run>& lines)
{
    // Runs once even for an empty paragraph, which gives an empty line.
    do {
        const bool wraps = maxWidth > 0 && !paragraph.empty();
        Run line = paragraph.first(wraps ? countFitting(paragraph, maxWidth) : paragraph.size());
        paragraph = paragraph.subspan(line.size());
        // Blanks are dropped on both sides of a wrap only; those that end a paragraph stay and
        // count towards its width.
        while (!paragraph.empty() && !line.empty() && line.back().character == U' ')
            line = line.first(line.size() - 1);
        while (!paragraph.empty() && paragraph.front().character == U' ')
            paragraph = paragraph.subspan(1);
        lines.push_back(line);
    } while (!paragraph.empty());
}

std::vector<Run> breakIntoLines(Run text, float maxWidth)
{
    std::vector<Run> lines;
    while (!text.empty()) {
        // Two feeds in a row give an empty line between them, but a feed at the very end adds
        // none: "a\n" is one line.
        const auto feed = std::ranges::find(text, U'\n', &Measured::character);
        wrap({text.begin(), feed}, maxWidth, lines);
        text = {feed == text.end() ? feed : feed + 1, text.end()};
    }
    return lines;
}

// The share of the spare room that goes before the text: none, half or all.
template <class Alignment>
float leadingRoom(Alignment alignment, float spare)
{
    // The enumerators count 0, 1, 2, so a spare 30 gives 0, 15 or 30. Both alignment types depend
    // on that order.
    return std::floor(spare * static_cast<float>(alignment) / 2);
}

} // namespace

TextLayout layOutText(std::string_view text, Font& font, float fontSize, const TextBox& box)
{
    const std::vector<Measured> measured = measure(text, font, fontSize);
    std::vector<Run> lines = breakIntoLines(measured, box.size.width);
    const float lineHeight = font.lineHeight(fontSize);
    // One line stays however low the box is. At a height of 50 and lines of 20, three lines need
    // 60, so the third goes.
    while (box.size.height > 0 && lines.size() > 1 && lines.size() * lineHeight > box.size.height)
        lines.pop_back();

    float textWidth = 0;
    for (const Run line : lines)
        textWidth = std::max(textWidth, std::ceil(widthOf(line)));
    const float textHeight = lines.size() * lineHeight;

    TextLayout layout;
    layout.size = {box.size.width > 0 ? box.size.width : textWidth, box.size.height > 0 ? box.size.height : textHeight};
    layout.characters.reserve(measured.size());
    // With y up, a box of 100, text of 40, centred, and an ascent of 16, the first baseline is 100
    // - 30 - 16 = 54.
    float baseline =
        layout.size.height - leadingRoom(box.verticalAlign, layout.size.height - textHeight) - font.ascent(fontSize);
    for (const Run line : lines) {
        float x = leadingRoom(box.align, layout.size.width - widthOf(line));
        for (const auto& [character, advance] : line) {
            layout.characters.push_back({character, {x, baseline}});
            x += advance;
        }
        baseline -= lineHeight;
    }
    return layout;
}

} // namespace engine
