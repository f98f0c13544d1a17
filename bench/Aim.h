#pragma once

// A figure that the game is meant to stay within. Each file here registers its benchmarks as usual and declares
// aims on them by name; the run ends with a table of every figure beside its aim. A miss is shown and fails nothing.
//
//     BENCHMARK(mapFindPath);
//     const Aim kPath = Aim::milliseconds("a path across the largest map", "mapFindPath", 2);

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

struct Aim {
    // One iteration of `measured` takes at most `limit` times as long as one of `baseline`.
    static Aim ratio(std::string title, std::string measured, std::string baseline, double limit);
    // One iteration of `measured` takes at most `limit` milliseconds.
    static Aim milliseconds(std::string title, std::string measured, double limit);
    // The counter `counter` that `measured` reports, a ratio, is at most `limit`.
    static Aim counted(std::string title, std::string measured, std::string counter, double limit);

    // In the order of their declaration.
    static const std::vector<Aim>& all();

    std::string title;
    std::string measured;
    std::string baseline; // Empty for an aim in milliseconds or on a counter.
    std::string counter;  // Empty for an aim on times.
    double limit = 0;
};
