// Runs the benchmarks and prints each figure beside its aim. Takes Google Benchmark's options.

#include "Aim.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// Keeps the fastest repetition of each benchmark: whatever else the machine does can only slow one down.
class FastestRuns : public benchmark::BenchmarkReporter {
public:
    // True tells the library to go ahead with the benchmarks; nothing is printed about the
    // machine.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                fmt::print(stderr, "{}: {}\n", run.benchmark_name(), run.error_message);
            // Means, medians and other aggregates are left out, and so are failed runs, so an aim
            // on a failed benchmark is shown as not run.
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            // The accumulated time is in seconds for all iterations together: 0.5 s over 250
            // iterations is 2 ms each.
            const double milliseconds = 1000 * run.cpu_accumulated_time / static_cast<double>(run.iterations);
            // Inserts only a name that is new; for a known one it returns the earlier entry, which
            // the next line lowers if this run was faster.
            const auto fastest = times_.try_emplace(run.benchmark_name(), milliseconds).first;
            fastest->second = std::min(fastest->second, milliseconds);
            // Counters keep the value of the first repetition, under the benchmark's name, a slash
            // and their own name.
            for (const auto& [name, counter] : run.counters)
                counters_.try_emplace(run.benchmark_name() + "/" + name, counter.value);
        }
    }

    const std::map<std::string, double>& times() const { return times_; }

    // Nothing when one of the aim's benchmarks did not run.
    std::optional<double> figureFor(const Aim& aim) const
    {
        // The empty fields tell the kind of aim: a counter is looked up first, then no baseline
        // means milliseconds, and what remains is a ratio of two times.
        if (!aim.counter.empty()) {
            const auto counter = counters_.find(aim.measured + "/" + aim.counter);
            return counter == counters_.end() ? std::nullopt : std::optional(counter->second);
        }
        if (!times_.contains(aim.measured))
            return std::nullopt;
        if (aim.baseline.empty())
            return times_.at(aim.measured);
        if (!times_.contains(aim.baseline))
            return std::nullopt;
        return times_.at(aim.measured) / times_.at(aim.baseline);
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> counters_;
};

void printAim(const Aim& aim, std::optional<double> figure)
{
    if (!figure) {
        fmt::print("{:<64}{:>13}\n", aim.title, "not run");
        return;
    }
    const char* unit = aim.baseline.empty() && aim.counter.empty() ? "ms" : "x";
    // The verdict uses the unrounded figure, so 1.504 against an aim of 1.5 is printed as 1.50 and
    // still MISSED. A figure equal to the limit is met.
    fmt::print("{:<64}{:>10.2f} {:<2}   aim {:>5g} {:<2}   {}\n", aim.title, *figure, unit, aim.limit, unit,
               *figure <= aim.limit ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own options out of argv, so whatever is left afterwards counts as
    // unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    FastestRuns runs;
    benchmark::RunSpecifiedBenchmarks(&runs);
    benchmark::Shutdown();

    // A map, so the times come out sorted by name and not in the order of the runs.
    for (const auto& [name, milliseconds] : runs.times())
        fmt::print("{:<64}{:>10.4f} ms\n", name, milliseconds);
    fmt::print("\n");
    for (const Aim& aim : Aim::all())
        printAim(aim, runs.figureFor(aim));
}
