/*
 * Records each benchmark repetition's times as the console output goes by, then prints medians as
 * multiples of a file-reading pass (C) and a memory pass (R). ReportRuns fills two maps keyed by
 * benchmark name, and the lookups and printRatio read them, so figures exist only once the
 * benchmarks have run. runWithRatios keeps that order: run, print the heading, then the caller's
 * rows. initialize has to come before it, since it sets the repetition count and the value
 * pairLines returns.
 */
#include "bench/ratio_reporter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/generated_pair.h"
#include "bench/reference_pass.h"

namespace bench {
namespace {

// Takes a copy because sorting reorders it. 3, 1, 2 gives 2; 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
// The -1 for no values is what callers test as "not run".
double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Heads the ratio table with C and R; returns C in seconds, or -1 after saying it did not run.
double printYardsticks(const RatioReporter& reporter) {
    std::printf("\nRatios (medians of the repetitions; spread = (slowest - fastest) / median)\n");
    const double r = reporter.timeOf(kReferenceName);
    if (r > 0) {
        std::printf(
            "R = %s (one memchr pass over the word file's bytes) = %.3f ms wall, %.3f ms "
            "CPU\n",
            kReferenceName, r * 1e3, reporter.cpuTimeOf(kReferenceName) * 1e3);
    }
    const double c = reporter.timeOf(kFileReadName);
    if (c <= 0) {
        std::printf("%s did not run: no ratios to C\n", kFileReadName);
        // Passed on as `c`, this makes printRatio print "not run" for its rows instead of dividing
        // by it.
        return -1;
    }
    std::printf(
        "C = %s (both files read into one reused buffer, as cat > /dev/null) = %.3f ms "
        "wall, %.3f ms CPU\n",
        kFileReadName, c * 1e3, reporter.cpuTimeOf(kFileReadName) * 1e3);
    return c;
}

}  // namespace

// Colours only on a terminal, as the library's own console output does by default.
RatioReporter::RatioReporter()
    : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the library also reports aggregates such as mean and stddev; counted as
        // samples, they would distort the median and the spread. The iteration check also guards
        // the divisions below.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
            continue;
        }
        // The bare name, without suffixes such as "/process_time", so lookups by the registered
        // name succeed. Runs differing only in arguments share one entry.
        const std::string& name = run.run_name.function_name;
        const auto iterations = static_cast<double>(run.iterations);
        // With manual timing the wall time is the time the benchmark measured itself.
        times_[name].wall.push_back(run.real_accumulated_time / iterations);
        times_[name].cpu.push_back(run.cpu_accumulated_time / iterations);
        // Unlike the times, counters are overwritten, so the last repetition's value stays.
        for (const auto& [counter, value] : run.counters) counters_[name][counter] = value;
    }
}

double RatioReporter::timeOf(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? -1 : median(found->second.wall);
}

double RatioReporter::cpuTimeOf(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? -1 : median(found->second.cpu);
}

double RatioReporter::counterOf(const std::string& name, const std::string& counter) const {
    const auto run = counters_.find(name);
    if (run == counters_.end()) return -1;
    const auto found = run->second.find(counter);
    return found == run->second.end() ? -1 : found->second.value;
}

void RatioReporter::printRatio(const char* name, double c, double goal, const char* note) const {
    const auto found = times_.find(name);
    if (found == times_.end() || c <= 0) {
        std::printf("%-22s not run\n", name);
        return;
    }
    const std::vector<double>& wall = found->second.wall;
    const double wallMedian = median(wall);
    // Dereferencing both iterators below relies on `wall` not being empty: ReportRuns creates an
    // entry only to push a time into it.
    const auto [fastest, slowest] = std::minmax_element(wall.begin(), wall.end());
    const double spread = wallMedian > 0 ? (*slowest - *fastest) / wallMedian : 0;
    const double cCpu = cpuTimeOf(kFileReadName);
    const double cpuRatio = cCpu > 0 ? median(found->second.cpu) / cCpu : -1;
    const double r = timeOf(kReferenceName);
    std::printf("%-22s %8.4g C wall (n=%zu, spread %5.1f%%) %8.4g C CPU %9.4g R", name,
                wallMedian / c, wall.size(), spread * 100, cpuRatio, r > 0 ? wallMedian / r : -1);
    if (goal < 0) {
        std::printf("  %s\n", note);
        return;
    }
    std::printf("  (goal <= %g C)  %s\n", goal, wallMedian / c <= goal ? "met" : "NOT MET");
}

void RatioReporter::printGoal(const char* name, double value, const char* unit, double goal) {
    if (value < 0) {
        std::printf("%-22s not run\n", name);
        return;
    }
    std::printf("%-22s %9.4g %-1s (goal <= %g%s%s)  %s\n", name, value, unit, goal,
                *unit != '\0' ? " " : "", unit, value <= goal ? "met" : "NOT MET");
}

namespace {
int gPairLines = kPairLines;
}  // namespace

int pairLines() {
    return gPairLines;
}

void initialize(int* argc, char** argv) {
    // A writable array, as the argument list holds char* and not const char*.
    static char repetitions[] = "--benchmark_repetitions=3";
    static const std::string kPairLinesFlag = "--pair_lines=";
    // The default goes first, so that a repetition count on the command line overrides it.
    static std::vector<char*> arguments;
    arguments.clear();
    for (int i = 0; i < *argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with(kPairLinesFlag)) {
            gPairLines = std::stoi(argument.substr(kPairLinesFlag.size()));
            continue;
        }
        arguments.push_back(argv[i]);
    }
    *argc = static_cast<int>(arguments.size());
    // Goes after the program name, which the library expects first.
    arguments.insert(arguments.begin() + (*argc > 0 ? 1 : 0), repetitions);
    arguments.push_back(nullptr);
    int count = *argc + 1;
    benchmark::Initialize(&count, arguments.data());
    // Give back what the library left unparsed, in argv's own storage; the default is parsed.
    *argc = count;
    // Copies the closing null too, hence <=. For prog, --pair_lines=500, --x the list becomes
    // prog, the default, --x; parsing removes the default, count is 2 and argv[2] is null.
    for (int i = 0; i <= count; ++i) argv[i] = arguments[static_cast<size_t>(i)];
}

void runWithRatios(RatioRows rows) {
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The argument is evaluated before the call, so the heading, R and C are printed ahead of the
    // rows.
    rows(reporter, printYardsticks(reporter));
    std::fflush(stdout);  // before whatever teardown follows, which may abort
}

}  // namespace bench
