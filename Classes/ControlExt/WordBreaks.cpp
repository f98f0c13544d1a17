/*
 * Decides where a line of UTF-8 text may be broken so that Latin words stay whole. Cuts are byte
 * offsets that should lie between characters. A cut is tested by the characters on its two sides,
 * and a bad one is moved back to the nearest place where a word ends.
 */
#include "ControlExt/WordBreaks.h"

#include "engine/Utf8.h"

namespace wordbreaks {
namespace {

char32_t codeOf(std::string_view character)
{
    return character.empty() ? U'\0' : engine::takeCharacter(character);
}

// The bytes of the character that ends `text`, which is not empty.
std::string_view lastCharacter(std::string_view text)
{
    std::size_t start = text.size() - 1;
    // Steps back over continuation bytes, at most to the fourth byte from the end, so broken input
    // cannot make a long run.
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xc0) == 0x80 && text.size() - start < 4)
        --start;
    return text.substr(start);
}

std::string_view firstCharacter(std::string_view text)
{
    std::string_view rest = text;
    engine::takeCharacter(rest);
    return text.substr(0, text.size() - rest.size());
}

} // namespace

bool isWordCharacter(std::string_view character)
{
    const char32_t code = codeOf(character);
    // Besides digits and ASCII letters this takes accented Latin letters, but not the
    // multiplication and division signs that lie among them.
    return (code >= U'0' && code <= U'9') || (code >= U'A' && code <= U'Z') || (code >= U'a' && code <= U'z') ||
           (code >= 0xc0 && code <= 0x24f && code != 0xd7 && code != 0xf7);
}

bool endsAWord(std::string_view character)
{
    constexpr char32_t kFirstCjk = 0x2e80;
    const char32_t code = codeOf(character);
    return code == U' ' || code >= kFirstCjk;
}

bool isPunctuation(std::string_view character)
{
    const char32_t code = codeOf(character);
    return code > U' ' && code < 0x7f && !isWordCharacter(character);
}

bool cutsAWord(std::string_view text, std::size_t cut)
{
    if (cut == 0 || cut >= text.size())
        return false;
    const std::string_view before = lastCharacter(text.substr(0, cut));
    const std::string_view after = firstCharacter(text.substr(cut));
    const auto latin = [](std::string_view character) {
        return isWordCharacter(character) || isPunctuation(character);
    };
    // Punctuation sticks to a word, so "end" and its full stop stay together, but two marks may be
    // parted. A break after a hyphen is allowed.
    return latin(before) && latin(after) && (isWordCharacter(before) || isWordCharacter(after)) && before != "-";
}

std::size_t keepWordWhole(std::string_view text, std::size_t cut)
{
    if (!cutsAWord(text, cut))
        return cut;
    // For "one two" cut at 5 it drops the t, finds the space and returns 4.
    for (std::string_view before = text.substr(0, cut); !before.empty();) {
        const std::string_view last = lastCharacter(before);
        if (endsAWord(last))
            return before.size();
        before.remove_suffix(last.size());
    }
    // No earlier break exists, so an overlong word is cut where the caller asked.
    return cut;
}

} // namespace wordbreaks
