#include "bench/ratio_reporter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bench/reference_pass.h"

namespace bench {
namespace {

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Heads the ratio table with R; returns R in seconds, or -1 after saying it did not run.
double printReference(const RatioReporter& reporter) {
    std::printf("\nRatios (medians of the repetitions; spread = (slowest - fastest) / median)\n");
    const double r = reporter.timeOf(kReferenceName);
    if (r <= 0) {
        std::printf("%s did not run: no ratios to R\n", kReferenceName);
        return -1;
    }
    std::printf("R = %s (one memchr pass over the word file's bytes) = %.3f ms wall, %.3f ms CPU\n",
                kReferenceName, r * 1e3, reporter.cpuTimeOf(kReferenceName) * 1e3);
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
        const auto iterations = static_cast<double>(run.iterations);
        // With manual timing the wall time is the time the benchmark measured itself.
        times_[name].wall.push_back(run.real_accumulated_time / iterations);
        times_[name].cpu.push_back(run.cpu_accumulated_time / iterations);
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

void RatioReporter::printRatio(const char* name, double r, double goal, const char* note) const {
    const auto found = times_.find(name);
    if (found == times_.end() || r <= 0) {
        std::printf("%-22s not run\n", name);
        return;
    }
    const std::vector<double>& wall = found->second.wall;
    const double wallMedian = median(wall);
    const auto [fastest, slowest] = std::minmax_element(wall.begin(), wall.end());
    const double spread = wallMedian > 0 ? (*slowest - *fastest) / wallMedian : 0;
    const double rCpu = cpuTimeOf(kReferenceName);
    const double cpuRatio = rCpu > 0 ? median(found->second.cpu) / rCpu : -1;
    std::printf("%-22s %9.4g R wall (n=%zu, spread %4.1f%%)  %9.4g R CPU", name, wallMedian / r,
                wall.size(), spread * 100, cpuRatio);
    if (goal < 0) {
        std::printf("  %s\n", note);
        return;
    }
    std::printf("  (goal <= %g R)  %s\n", goal, wallMedian / r <= goal ? "met" : "NOT MET");
}

void RatioReporter::printGoal(const char* name, double value, const char* unit, double goal) {
    if (value < 0) {
        std::printf("%-22s not run\n", name);
        return;
    }
    std::printf("%-22s %9.4g %-1s (goal <= %g%s%s)  %s\n", name, value, unit, goal,
                *unit != '\0' ? " " : "", unit, value <= goal ? "met" : "NOT MET");
}

void initialize(int* argc, char** argv) {
    static char repetitions[] = "--benchmark_repetitions=3";
    // The default goes first, so that a repetition count on the command line overrides it.
    static std::vector<char*> arguments;
    arguments.assign(argv, argv + *argc);
    arguments.insert(arguments.begin() + (*argc > 0 ? 1 : 0), repetitions);
    arguments.push_back(nullptr);
    int count = *argc + 1;
    benchmark::Initialize(&count, arguments.data());
    // Give back what the library left unparsed, in argv's own storage; the default is parsed.
    *argc = count;
    for (int i = 0; i <= count; ++i) argv[i] = arguments[static_cast<size_t>(i)];
}

void runWithRatios(RatioRows rows) {
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    rows(reporter, printReference(reporter));
    std::fflush(stdout);  // before whatever teardown follows, which may abort
}

}  // namespace bench
