/*
 * Turns chat markup into labels and faces that wrap within a fixed width. Parsing and placing are
 * two passes: addText and addFace create the pieces and share penX_, an estimate of where the line
 * stands that decides where text is cut. Once all markup is read, doLayeroutSimple breaks the
 * lines again from the real widths and sets the final positions and the node's size.
 */
#include "ControlExt/CCRedWarChatMsg.h"

#include "ControlExt/WordBreaks.h"
#include "ControlExt/ui/Basics.h"
#include "engine/Utf8.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

using engine::Color;

namespace {

constexpr int kWidth = 280;
constexpr int kFontSize = 22;
constexpr int kPenStart = 6;
constexpr int kTextMargin = 11;
constexpr int kFaceMargin = 10;
constexpr int kLineGap = 3;

enum Kind { kText = 1, kFace = 2, kHighlighted = 3 };
constexpr Color kTextColor{104, 49, 0};
constexpr Color kHighlightColor{0, 113, 48};

constexpr std::string_view kOpening = "{type:";
constexpr std::string_view kContent = "content:";
constexpr std::string_view kClosing = "/}";
constexpr std::string_view kColor = "color:";
constexpr std::size_t kShortestColored = 14;
constexpr std::size_t kColoredTextStart = 21;
constexpr std::size_t kFaceNumberStart = 4;
constexpr auto kNowhere = std::string_view::npos;

// Empty beyond the end.
std::string_view from(std::string_view text, std::size_t start)
{
    // substr throws when the start lies beyond the end, so the start is clamped.
    return text.substr(std::min(start, text.size()));
}

// Reads at most two hex digits, so the value always fits a byte: "ff" gives 255. Reading stops at
// the first other character, and without any digit the result is 0.
int hexByte(std::string_view text, std::size_t start)
{
    const std::string_view digits = from(text, start).substr(0, 2);
    std::uint8_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

// The size in bytes, found from how much takeCharacter removes; a character can take several.
std::size_t firstCharacterSize(std::string_view text)
{
    std::string_view rest = text;
    engine::takeCharacter(rest);
    return text.size() - rest.size();
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == kNowhere;
}

struct ColoredText {
    std::string_view text;
    Color color = kTextColor;
};

// The returned text is a view into the markup, so it must not outlive it. An empty content is
// fine: size() - 1 wraps to the largest value, substr clamps it, and the content comes back with
// the default colour.
ColoredText splitColor(std::string_view content)
{
    const std::string_view searched = content.substr(0, content.size() - 1);
    const std::size_t mark = searched.find(kColor);
    if (mark == kNowhere || searched.size() < kShortestColored)
        return {content};
    const std::string_view rgb = from(content, mark + kColor.size());
    return {from(content, kColoredTextStart), {hexByte(rgb, 0), hexByte(rgb, 2), hexByte(rgb, 4)}};
}

struct Line {
    std::vector<engine::Node*> pieces;
    int height = 0;
};

} // namespace

CCRedWarChatMsg* CCRedWarChatMsg::create(std::string_view markup)
{
    auto* message = engine::make<CCRedWarChatMsg>();
    return message->initItem(markup) ? message : nullptr;
}

bool CCRedWarChatMsg::initItem(std::string_view markup)
{
    penX_ = kPenStart;
    // Each round handles one segment and cuts it off the front; text between segments is skipped.
    // In "{type:1,content:Hi/}" the mark is at 8 and the closing at 18, which leaves "Hi" of kind
    // 1.
    for (std::size_t opening; (opening = markup.find(kOpening)) != kNowhere;) {
        const std::size_t mark = markup.find(kContent, opening);
        // When there is no "content:", mark is npos and this search finds nothing either, so one
        // test covers both.
        const std::size_t closing = markup.find(kClosing, mark);
        if (closing == kNowhere)
            return false;

        const std::string_view content = markup.substr(0, closing).substr(mark + kContent.size());
        const int kind = leadingInt(from(markup, opening + kOpening.size()));
        if (kind == kFace) {
            addFace(leadingInt(from(content, kFaceNumberStart)));
        } else if (kind == kText || kind == kHighlighted) {
            // The colour part is cut off for highlighted text too, though its colour is then not
            // used. Other kinds add nothing.
            const ColoredText colored = splitColor(content);
            addText(colored.text, kind == kText ? colored.color : kHighlightColor);
        }
        markup.remove_prefix(closing + kClosing.size());
    }
    doLayeroutSimple(kWidth);
    return true;
}

// Cuts the text into labels where `TextCanUseLen` says, but never inside a Latin word: a word that does not fit on a
// line that holds something goes to the next line whole, and only a word longer than a line is cut. The blanks at which
// a line ends are dropped.
void CCRedWarChatMsg::addText(std::string_view text, Color color)
{
    for (;;) {
        // Stands before the test for empty text, so that a piece added later also finds the pen on
        // a fresh line.
        if (penX_ >= kWidth - kTextMargin)
            penX_ = kPenStart;
        if (text.empty())
            return;
        auto fitting = static_cast<std::size_t>(GameComm::TextCanUseLen(text, kWidth, penX_, kFontSize));
        // Nothing fits behind what the line holds, so it is tried again on an empty line. The pen
        // is then at its start, which keeps this from repeating forever.
        if (fitting == 0 && penX_ > kPenStart) {
            penX_ = kPenStart;
            continue;
        }
        // Not even one character fits on an empty line: it takes the line alone.
        fitting = std::max(fitting, firstCharacterSize(text));
        const std::size_t whole = wordbreaks::keepWordWhole(text, fitting);
        if (penX_ > kPenStart && wordbreaks::cutsAWord(text, whole)) {
            penX_ = kPenStart;
            continue;
        }
        const std::string_view chunk = text.substr(0, whole);
        text.remove_prefix(whole);
        // Blanks alone make no label; where the line ends after them, the next piece starts a new one.
        if (isBlank(chunk)) {
            if (whole < fitting)
                penX_ = kPenStart;
            continue;
        }
        auto* label = ui::label(this, chunk, {.size = kFontSize, .color = color, .anchor = ui::kBottomLeft});
        pieces_.emplace_back(label);
        // A chunk shortened to end at a word also ends the line. Otherwise the pen passes the
        // label and one point: from 6, a label 100 wide leads to 107.
        penX_ = whole < fitting ? kPenStart : penX_ + static_cast<int>(label->width()) + 1;
    }
}

void CCRedWarChatMsg::addFace(int number)
{
    auto* face = engine::Sprite::create(engine::frameCache().find(fmt::format("Sface{}.png", number)));
    if (!face)
        return;
    pieces_.emplace_back(ui::add(this, face, {.anchor = engine::Vec2{0, 0.1f}}));

    const auto faceWidth = static_cast<int>(face->width());
    // Only the estimate moves here: with the pen at 250, a face 40 wide would reach 290, so it
    // counts from 6 and leaves the pen at 47.
    if (penX_ + faceWidth > kWidth)
        penX_ = kPenStart;
    penX_ += faceWidth + 1;
    if (penX_ >= kWidth - kFaceMargin)
        penX_ = kPenStart;
}

void CCRedWarChatMsg::doLayeroutSimple(float lineWidth)
{
    std::vector<Line> lines(1);
    float x = 0;
    for (Node* piece : pieces_) {
        // Testing x > 0 leaves a piece wider than the line alone on it, without an empty line
        // before it.
        if (x > 0 && x + piece->width() > lineWidth) {
            lines.emplace_back();
            x = 0;
        }
        piece->setX(x);
        lines.back().pieces.push_back(piece);
        lines.back().height = std::max(lines.back().height, static_cast<int>(piece->height()));
        x += piece->width() + 1;
    }

    // Gaps lie only between lines, plus one point above and below: heights 24 and 30 give -1 + 27
    // + 33 = 59. The lines' bottoms are then at 34 and 1. Without pieces the single empty line
    // gives 2.
    int blockHeight = 2 - kLineGap;
    for (const Line& line : lines)
        blockHeight += line.height + kLineGap;
    setSize({lineWidth, blockHeight});

    int y = blockHeight - 1;
    for (const Line& line : lines) {
        y -= line.height;
        // Centres lower pieces in their line. Line heights are cut to whole numbers, so a piece
        // 24.6 high in a line of 24 would get a negative offset; the maximum makes it 0.
        for (Node* piece : line.pieces)
            piece->setY(static_cast<float>(y) + std::max(static_cast<float>(line.height) - piece->height(), 0.0f) / 2);
        y -= kLineGap;
    }
}
