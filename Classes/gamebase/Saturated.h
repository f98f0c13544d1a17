#pragma once

// Numbers from a server may lie anywhere in their range, so the sum or difference of two of them may not fit.

#include "engine/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// The int nearest to the value.
constexpr int saturated(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int saturatedSum(int first, int second)
{
    return saturated(std::int64_t{first} + second);
}

constexpr int saturatedDifference(int minuend, int subtrahend)
{
    return saturated(std::int64_t{minuend} - subtrahend);
}

// Truncated toward zero, as a cast would, but the nearest int for a value outside their range, and 0 for NaN.
inline int saturatedWhole(double value)
{
    return engine::wholeOf<int>(value);
}
