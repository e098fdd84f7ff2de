#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console output as usual, plus each run's time per iteration and counters, so that a
// benchmark's ratios to R can be printed once every benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    // The benchmark's best time per iteration in seconds; -1 if it did not run.
    double timeOf(const std::string& name) const;
    // The counter's value from the benchmark's run; -1 if there is none.
    double counterOf(const std::string& name, const std::string& counter) const;

    // One row: `value` in `unit` against its goal; a negative value means the run is missing.
    static void printGoal(const char* name, double value, const char* unit, double goal);

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, std::map<std::string, benchmark::Counter>> counters_;
};

// Prints one benchmark's rows of the ratio table, given R in seconds (-1 when it did not run).
using RatioRows = void (*)(const RatioReporter& reporter, double r);

// Runs the benchmarks the command line chose, reporting as the console does, then prints the
// ratio table: its heading, R and `rows`.
void runWithRatios(RatioRows rows);

}  // namespace bench
