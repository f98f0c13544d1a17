/*
 * Decodes one character from the front of the text, taking the whole sequence if it is well formed
 * and just its first byte if not, so a caller's loop moves on either way.
 */
#include "engine/Utf8.h"

#include <bit>

namespace engine {

char32_t takeCharacter(std::string_view& text)
{
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    constexpr char32_t kLargest = 0x10ffff;

    const std::string_view bytes = text;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    text.remove_prefix(1);

    // The leading ones count the bytes: 0xe2 has three, so two more follow and its low four bits
    // begin the character.
    const std::size_t length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4 || length > bytes.size())
        return kReplacementCharacter;

    char32_t character = lead & (0x7f >> length);
    for (const unsigned char byte : bytes.substr(1, length - 1)) {
        if (std::countl_one(byte) != 1)
            return kReplacementCharacter;
        character = character << 6 | (byte & 0x3f);
    }
    // Refuses overlong forms: c0 80 gives 0, below the 0x80 that two bytes must reach.
    if (character < kSmallestOfLength[length] || character > kLargest)
        return kReplacementCharacter;
    text.remove_prefix(length - 1);
    return character;
}

} // namespace engine
