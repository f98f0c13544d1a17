#pragma once

// Whether work on a list takes time in the list's length: the work is timed at a quarter of the length and at the
// whole, and the whole may take at most eight times as long (a list taken in its length takes four times as long, one
// looked up in itself sixteen times). Below the floor the times are too short to compare on a loaded machine.
//
//     expectLinearGrowth("a presence answer", 40'000, [&](int length) {
//         const auto answer = presenceOf(length);      // not timed
//         return secondsOf([&] { receive(answer); });
//     });
//
// GROWTH_FIGURES=1 prints both times of every such test.

#include "support/ProcessorTime.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace growth {
constexpr double kMostGrowth = 8;
constexpr double kFloorSeconds = 1;
} // namespace growth

template <class Work>
double secondsOf(Work&& work)
{
    const double start = threadSeconds();
    work();
    return threadSeconds() - start;
}

// `secondsAt(length)` builds what the work needs and returns the processor seconds of the work alone. Usable as an
// assertion, which prints both times:
//
//     EXPECT_TRUE(growsWithLength(20'000, [](int rows) {
//         ...;
//         return secondsOf([&] { panel.removeAllChildren(); });
//     }));
inline testing::AssertionResult growsWithLength(int length, const std::function<double(int)>& secondsAt,
                                                double floorSeconds = growth::kFloorSeconds,
                                                double mostGrowth = growth::kMostGrowth)
{
    const double shortTook = secondsAt(length / 4);
    const double longTook = secondsAt(length);
    const auto figures =
        fmt::format("{} entries {:.3f} s, {} entries {:.3f} s", length / 4, shortTook, length, longTook);
    if (std::getenv("GROWTH_FIGURES"))
        fmt::print("{}\n", figures);
    if (longTook > floorSeconds && longTook > mostGrowth * shortTook)
        return testing::AssertionFailure() << "grows faster than its length: " << figures;
    return testing::AssertionSuccess() << figures;
}

template <class SecondsAt>
void expectLinearGrowth(std::string_view what, int length, SecondsAt&& secondsAt)
{
    EXPECT_TRUE(growsWithLength(length, secondsAt)) << what;
}
