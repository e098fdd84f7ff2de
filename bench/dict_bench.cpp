// marudin-dict's import, export and check of a generated million-line pair, measured against
// reading both files of the pair (the yardstick C, with R beside it) and against reading the files
// they read.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/discarding_buffer.h"
#include "bench/generated_pair.h"
#include "bench/ratio_reporter.h"
#include "bench/reference_pass.h"
#include "lookup/direction.h"
#include "platform/files/file_io.h"
#include "test_support/temp_dir.h"
#include "tool/dict_tool.h"
#include "tool/tsv_import.h"

namespace {

// Everything the benchmarks read, made once before they run.
struct Data {
    std::string folder;  // the pair's files, and the text export made of them
    std::string copy;    // where import writes
    std::string wordBytes;
    std::string text;  // export's output for the pair
    std::string textFile;
};

Data* gData = nullptr;

const lookup::Direction& kEnglish = lookup::kDirections[0];

tool::dict::Options optionsFor(tool::dict::Command command, const std::string& folder) {
    tool::dict::Options options;
    options.command = command;
    options.dir = folder;
    options.direction = &kEnglish;
    return options;
}

// Runs marudin-dict in-process, its output counted and dropped; fails the benchmark on a status
// other than `expected`.
size_t runDict(benchmark::State& state, const tool::dict::Options& options, int expected) {
    bench::DiscardingBuffer sink;
    std::ostream out(&sink);
    std::istringstream in;
    std::ostringstream err;
    if (tool::dict::run(options, in, out, err) != expected) state.SkipWithError(err.str().c_str());
    return sink.bytes();
}

void prepare(Data& data) {
    bench::GeneratedPair pair = bench::generatePair(bench::kPairLines, bench::kPairSeed);
    bench::writePair(pair, data.folder);
    data.wordBytes = std::move(pair.words);
    std::filesystem::create_directory(data.copy);

    bench::DiscardingBuffer unused;
    std::ostream discard(&unused);
    std::ostringstream text;
    std::istringstream in;
    if (tool::dict::run(optionsFor(tool::dict::Command::Export, data.folder), in, text, discard) !=
        0) {
        throw std::runtime_error("the generated pair could not be exported");
    }
    data.text = text.str();
    data.textFile = (std::filesystem::path(data.folder) / "pair.tsv").string();
    platform::writeFile(data.textFile, data.text);
}

// Reading what export and check read: both files of the pair, from the page cache.
void BM_ReadPair(benchmark::State& state) {
    const std::string folder = gData->folder;
    for (auto _ : state) {
        const platform::Bytes words = platform::readFile(folder + "/" + kEnglish.wordFile);
        const platform::Bytes meanings = platform::readFile(folder + "/" + kEnglish.meaningFile);
        benchmark::DoNotOptimize(words.data());
        benchmark::DoNotOptimize(meanings.data());
    }
}

// Reading what import reads: export's text of the pair.
void BM_ReadText(benchmark::State& state) {
    for (auto _ : state) {
        const platform::Bytes text = platform::readFile(gData->textFile);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_bytes"] = static_cast<double>(gData->text.size());
}

// The conversion alone, text in memory to the pair's bytes in memory.
void BM_ImportText(benchmark::State& state) {
    for (auto _ : state) {
        const tool::PairBytes pair = tool::importTsv(gData->text, "pair.tsv");
        benchmark::DoNotOptimize(pair.words.data());
    }
}

// The whole command: the text file read, converted, and both files written, flushed to disk and
// put in place of the previous run's.
void BM_Import(benchmark::State& state) {
    tool::dict::Options options = optionsFor(tool::dict::Command::Import, gData->copy);
    options.file = gData->textFile;
    options.force = true;
    for (auto _ : state) runDict(state, options, 0);
}

void BM_Export(benchmark::State& state) {
    size_t printed = 0;
    for (auto _ : state) {
        printed = runDict(state, optionsFor(tool::dict::Command::Export, gData->folder), 0);
    }
    state.counters["printed_bytes"] = static_cast<double>(printed);
}

// The generated pair repeats about 3% of its entries in another case: check finds each one.
void BM_Check(benchmark::State& state) {
    size_t printed = 0;
    for (auto _ : state) {
        printed = runDict(state, optionsFor(tool::dict::Command::Check, gData->folder), 1);
    }
    state.counters["printed_bytes"] = static_cast<double>(printed);
}

void printRow(const bench::RatioReporter& reporter, const char* name, double c,
              const char* yardstick) {
    const double seconds = reporter.timeOf(name);
    const double read = reporter.timeOf(yardstick);
    if (seconds <= 0 || read <= 0) {
        std::printf("%-16s not run\n", name);
        return;
    }
    std::printf("%-16s %8.4g C  %6.3g x %s\n", name, seconds / c, seconds / read, yardstick);
}

// The rows of the ratio table; c is -1 when BM_ReadFiles did not run.
void printRatios(const bench::RatioReporter& reporter, double c) {
    if (c <= 0) return;
    for (const char* name : {"BM_ReadPair", "BM_ReadText"}) reporter.printRatio(name, c, -1);
    printRow(reporter, "BM_ImportText", c, "BM_ReadText");
    printRow(reporter, "BM_Import", c, "BM_ReadText");
    printRow(reporter, "BM_Export", c, "BM_ReadPair");
    printRow(reporter, "BM_Check", c, "BM_ReadPair");
}

}  // namespace

int main(int argc, char** argv) {
    bench::initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    TempDir dir;  // the pair's folder while the benchmarks run; removed on the way out
    Data data;
    data.folder = dir.path().string();
    data.copy = (dir.path() / "copy").string();
    try {
        prepare(data);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dict_bench: %s\n", e.what());
        return 1;
    }
    gData = &data;

    using benchmark::kMillisecond;
    bench::registerFileRead(
        {data.folder + "/" + kEnglish.wordFile, data.folder + "/" + kEnglish.meaningFile});
    bench::registerReference(data.wordBytes);
    benchmark::RegisterBenchmark("BM_ReadPair", BM_ReadPair)->Unit(kMillisecond);
    benchmark::RegisterBenchmark("BM_ReadText", BM_ReadText)->Unit(kMillisecond);
    benchmark::RegisterBenchmark("BM_ImportText", BM_ImportText)->Unit(kMillisecond);
    benchmark::RegisterBenchmark("BM_Import", BM_Import)->Unit(kMillisecond);
    benchmark::RegisterBenchmark("BM_Export", BM_Export)->Unit(kMillisecond);
    benchmark::RegisterBenchmark("BM_Check", BM_Check)->Unit(kMillisecond);

    bench::runWithRatios(printRatios);
    gData = nullptr;
    return 0;
}
