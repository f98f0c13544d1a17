#pragma once

// Whether a piece of work grows with the length of its list, and not with its square: it is timed at a length and at
// a quarter of it, in processor time of the calling thread, and may take at most eight times as long for four times
// the entries. Below a floor the times are too short to compare, so a loaded machine or a sanitizer build cannot make
// it flake.
//
//     EXPECT_TRUE(growsWithLength(20'000, [](int rows) {
//         auto& panel = fillPanel(rows);
//         const double start = threadSeconds();
//         panel.removeAllChildren();
//         return threadSeconds() - start;
//     }));

#include "support/ProcessorTime.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

// `measure(length)` does the work for that length and returns the seconds that the part to be judged took.
inline testing::AssertionResult growsWithLength(int length, const std::function<double(int)>& measure,
                                                double floorSeconds = 1, double mostGrowth = 8)
{
    const double quarter = measure(length / 4);
    const double whole = measure(length);
    const auto figures = fmt::format("{} entries {:.3f} s, {} entries {:.3f} s", length / 4, quarter, length, whole);
    fmt::print("{}\n", figures);
    if (whole > floorSeconds && whole > mostGrowth * quarter)
        return testing::AssertionFailure() << "grows faster than its length: " << figures;
    return testing::AssertionSuccess() << figures;
}
