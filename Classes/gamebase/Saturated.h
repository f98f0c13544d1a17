#pragma once

// Numbers from a server may lie anywhere in their range, so the sum or difference of two of them may not fit.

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

// The whole part of a float, such as a position that a server sent: the nearest int outside the range, 0 for NaN.
constexpr int saturatedWhole(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value < -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
