#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console output as usual, plus each repetition's wall and CPU time per iteration and
// counters, so that a benchmark's ratios to the yardsticks C and R can be printed once every
// benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    // The median over the benchmark's repetitions of its wall time per iteration in seconds;
    // -1 if it did not run.
    double timeOf(const std::string& name) const;
    // The same for the CPU time of the benchmark's thread.
    double cpuTimeOf(const std::string& name) const;
    // The counter's value from the benchmark's last repetition; -1 if there is none.
    double counterOf(const std::string& name, const std::string& counter) const;

    // One row: the benchmark's median wall time over `c`, the spread of its repetitions
    // (slowest less fastest, over the median), its median CPU time over C's, and its median wall
    // time over R's; against `goal` (in C) unless it is negative, then `note` follows instead.
    void printRatio(const char* name, double c, double goal, const char* note = "") const;

    // One row: `value` in `unit` against its goal; a negative value means the run is missing.
    static void printGoal(const char* name, double value, const char* unit, double goal);

private:
    struct Times {
        std::vector<double> wall;  // per iteration, one entry a repetition
        std::vector<double> cpu;
    };
    std::map<std::string, Times> times_;
    std::map<std::string, std::map<std::string, benchmark::Counter>> counters_;
};

// Prints one benchmark's rows of the ratio table, given C in seconds (-1 when it did not run).
using RatioRows = void (*)(const RatioReporter& reporter, double r);

// benchmark::Initialize, with three repetitions of every benchmark unless the command line asks
// for another number: one run says nothing about how far a figure moves. Takes
// --pair_lines=N off the command line too.
void initialize(int* argc, char** argv);

// The generated pair's line count: --pair_lines=N if the command line gave it, else kPairLines.
int pairLines();

// Runs the benchmarks the command line chose, reporting as the console does, then prints the
// ratio table: its heading, C, R and `rows`.
void runWithRatios(RatioRows rows);

}  // namespace bench
