#include "bench/ratio_reporter.h"

#include <unistd.h>

#include <cstdio>

#include "bench/reference_pass.h"

namespace bench {
namespace {

// Heads the ratio table with R; returns R in seconds, or -1 after saying it did not run.
double printReference(const RatioReporter& reporter) {
    std::printf("\nRatios\n");
    const double r = reporter.timeOf(kReferenceName);
    if (r <= 0) {
        std::printf("%s did not run: no ratios to R\n", kReferenceName);
        return -1;
    }
    std::printf("R = %s (one memchr pass over the word file's bytes) = %.3f ms\n", kReferenceName,
                r * 1e3);
    return r;
}

}  // namespace

// Colours only on a terminal, as the library's own console output does by default.
RatioReporter::RatioReporter()
    : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
            continue;
        }
        const std::string& name = run.run_name.function_name;
        // With manual timing this is the time the benchmark measured itself.
        const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        const auto found = seconds_.find(name);
        if (found == seconds_.end() || seconds < found->second) seconds_[name] = seconds;
        for (const auto& [counter, value] : run.counters) counters_[name][counter] = value;
    }
}

double RatioReporter::timeOf(const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? -1 : found->second;
}

double RatioReporter::counterOf(const std::string& name, const std::string& counter) const {
    const auto run = counters_.find(name);
    if (run == counters_.end()) return -1;
    const auto found = run->second.find(counter);
    return found == run->second.end() ? -1 : found->second.value;
}

void RatioReporter::printGoal(const char* name, double value, const char* unit, double goal) {
    if (value < 0) {
        std::printf("%-18s not run\n", name);
        return;
    }
    std::printf("%-18s %10.4g %-1s (goal <= %g%s%s)  %s\n", name, value, unit, goal,
                *unit != '\0' ? " " : "", unit, value <= goal ? "met" : "NOT MET");
}

void runWithRatios(RatioRows rows) {
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    rows(reporter, printReference(reporter));
    std::fflush(stdout);  // before whatever teardown follows, which may abort
}

}  // namespace bench
