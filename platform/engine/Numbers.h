#pragma once

// Reading numbers out of texts that come from outside: settings, answers of the phone, tables, scripts, what a server
// sends and what a player types. Every number of the game that is read from a text goes through these: a number too
// large for its type reads as the nearest one it holds, never as another.

#include <cmath>
#include <limits>
#include <string_view>

namespace engine {

// The decimal number that `text` begins with, after white space and a sign; 0 without one. Saturates.
int leadingInt(std::string_view text);

// `number` toward zero, the nearest whole of the type for a number beyond its range, and 0 for NaN.
template <class Whole>
Whole wholeOf(double number)
{
    using Limits = std::numeric_limits<Whole>;
    // Both bounds are powers of two (or 0), which a double holds exactly.
    constexpr auto kLeast = static_cast<double>(Limits::min());
    constexpr double kBeyond = (static_cast<double>(Limits::max() / 2) + 1) * 2;
    if (std::isnan(number))
        return 0;
    if (number <= kLeast)
        return Limits::min();
    if (number >= kBeyond)
        return Limits::max();
    return static_cast<Whole>(number);
}

} // namespace engine
