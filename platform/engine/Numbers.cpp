/*
 * Reads the whole number at the start of a text, skipping leading white space and ignoring what
 * follows: " -12px" gives -12, and no digits give 0.
 */
#include "engine/Numbers.h"

#include <algorithm>
#include <climits>

namespace engine {

int leadingInt(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);

    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    // Capping at every digit keeps `value` from overflowing, however long the text: "99999999999"
    // gives 2147483647.
    for (const char digit : text.substr(0, text.find_first_not_of("0123456789")))
        value = std::min(value * 10 + (digit - '0'), limit);
    return static_cast<int>(negative ? -value : value);
}

} // namespace engine
