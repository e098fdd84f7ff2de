// Speed and memory of the lookup core on a generated dictionary pair (a million lines unless
// --pair_lines=N says otherwise), measured against reading both files (the yardstick C), with
// one plain pass over the word file's bytes (R) beside it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "bench/discarding_buffer.h"
#include "bench/generated_pair.h"
#include "bench/ratio_reporter.h"
#include "bench/reference_pass.h"
#include "lookup/dictionary.h"
#include "lookup/direction.h"
#include "lookup/search.h"
#include "platform/text/cp1254.h"
#include "platform/text/line_list.h"
#include "test_support/loaded_lines.h"
#include "test_support/reference_search.h"
#include "test_support/resident_memory.h"
#include "test_support/run_program.h"
#include "test_support/temp_dir.h"
#include "tool/lookup_tool.h"

namespace {

int gLines = bench::kPairLines;  // the command line's --pair_lines, once it is read
constexpr int kNaiveLines = 20'000;
constexpr int kToolQueries = 10'000;

// How long a user leaves the program between loads, long enough for the system to take back
// the memory the last load gave back.
constexpr auto kIdle = std::chrono::seconds(10);

// Everything the benchmarks read, made once before they run.
struct Data {
    std::string folder;  // where the pair's files are
    std::string wordFile;
    std::string meaningFile;
    std::string wordBytes;         // the word file as written, CR LF included
    size_t naiveWordBytes = 0;     // bytes of its first kNaiveLines lines
    size_t naiveMeaningBytes = 0;  // the same for the meaning file
    size_t fileBytes = 0;          // both files together
    lookup::Dictionary dictionary;
    platform::LineList naiveWords;
    platform::LineList naiveMeanings;
    std::string longQuery;
    std::string meaningWord;  // unique, near the end of the word list
    std::string toolQueries;  // 10,000 lines of 3 to 6 letters, UTF-8, for marudin-lookup
};

Data* gData = nullptr;

// What a fresh process holds once it has loaded the pair and shown the meaning of a word near
// the end of it, in bytes: all of it, and what the load and the search added.
struct Resident {
    double whole = -1;
    double added = -1;
};
Resident gResident;

constexpr const char* kResidentFlag = "--resident_after";

std::string hexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

std::string bytesOf(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

// This program started again as `lookup_bench --resident_after FOLDER HEXWORD`: loads the pair,
// searches the word as a keystroke does and prints the resident bytes before the load and after
// the search.
int residentChild(const std::string& folder, const std::string& hexWord) {
    const size_t before = test_support::residentBytes();
    lookup::Dictionary dictionary;
    dictionary.load(lookup::kDirections[0], folder);
    lookup::LookupView view;
    view.apply(lookup::search(dictionary, bytesOf(hexWord)));
    if (view.meaningBox.empty()) return 1;
    std::printf("%zu %zu\n", before, test_support::residentBytes());
    return 0;
}

// Runs residentChild in a fresh process.
Resident measureResident(const Data& data) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const ProgramRun run =
        runProgram(self, {kResidentFlag, data.folder, hexOf(data.meaningWord)}, "", data.folder);
    size_t before = 0;
    size_t after = 0;
    if (run.status != 0 || std::sscanf(run.out.c_str(), "%zu %zu", &before, &after) != 2) {
        throw std::runtime_error("the memory measuring process failed");
    }
    return {static_cast<double>(after), static_cast<double>(after - before)};
}

// Where the first `lines` lines of `text` end, their CR LF included.
size_t endOfLines(std::string_view text, int lines) {
    size_t end = 0;
    for (int i = 0; i < lines; ++i) end = text.find('\n', end) + 1;
    return end;
}

// Writes idic.vux and edic.vux into the data's folder, keeping the bytes and counts the
// benchmarks read.
void generateFiles(Data& data) {
    bench::GeneratedPair pair = bench::generatePair(gLines, bench::kPairSeed);
    bench::writePair(pair, data.folder);
    data.wordFile = data.folder + "/" + lookup::kDirections[0].wordFile;
    data.meaningFile = data.folder + "/" + lookup::kDirections[0].meaningFile;
    data.fileBytes = pair.words.size() + pair.meanings.size();
    data.naiveWordBytes = endOfLines(pair.words, kNaiveLines);
    data.naiveMeaningBytes = endOfLines(pair.meanings, kNaiveLines);
    // Loaded from a folder of their own, beside the pair's.
    const TempDir naive;
    loadLines(data.naiveWords, std::string_view(pair.words).substr(0, data.naiveWordBytes),
              naive.path());
    loadLines(data.naiveMeanings, std::string_view(pair.meanings).substr(0, data.naiveMeaningBytes),
              naive.path());
    data.wordBytes = std::move(pair.words);
}

// The first 12 bytes of some entry that begin no other entry, case ignored.
std::string pickLongQuery(const lookup::Dictionary& dictionary) {
    const platform::LineList& words = dictionary.sozcuk();
    for (int i = words.count() / 2; i < words.count(); ++i) {
        const std::string_view entry = words.get(i);
        if (entry.size() < 12) continue;
        const std::string query(entry.substr(0, 12));
        if (lookup::search(dictionary, query).results->count() == 1) return query;
    }
    throw std::runtime_error("no entry has a unique 12-byte beginning");
}

// An entry in the last 1% of the word list that no other entry begins with, case ignored: a
// search for it shows its own meaning, from the end of the meaning file.
std::string pickMeaningWord(const lookup::Dictionary& dictionary) {
    const platform::LineList& words = dictionary.sozcuk();
    for (int i = words.count() - 1; i >= words.count() - words.count() / 100; --i) {
        const std::string entry(words.get(i));
        if (lookup::search(dictionary, entry).results->count() == 1) return entry;
    }
    throw std::runtime_error("no entry in the last 1% of the word list begins no other");
}

void prepare(Data& data) {
    generateFiles(data);
    data.dictionary.load(lookup::kDirections[0], data.folder);
    if (data.dictionary.sozcuk().count() != gLines || data.dictionary.anlam().count() != gLines) {
        throw std::runtime_error("the generated pair did not load with the expected line count");
    }
    if (data.naiveWords.count() != kNaiveLines || data.naiveMeanings.count() != kNaiveLines) {
        throw std::runtime_error("the small pair does not hold the expected line count");
    }

    if (lookup::search(data.dictionary, "qxzj").results->count() != 0) {
        throw std::runtime_error("the no-match query matches");
    }
    data.longQuery = pickLongQuery(data.dictionary);

    data.meaningWord = pickMeaningWord(data.dictionary);
    gResident = measureResident(data);
    // Beginnings of random entries, as people would type them.
    std::mt19937 rng(bench::kPairSeed + 1);
    const platform::LineList& words = data.dictionary.sozcuk();
    for (int q = 0; q < kToolQueries; ++q) {
        const std::string_view entry = words.get(static_cast<int>(rng() % gLines));
        const size_t length = std::min<size_t>(entry.size(), 3 + rng() % 4);
        data.toolQueries += platform::cp1254::toUtf8(entry.substr(0, length)) + "\n";
    }
}

// A direction button's load as a fresh process meets it: every iteration's pair lives in memory
// that the previous one gave back to the system.
void BM_LoadPair(benchmark::State& state) {
    size_t pairBytesHeld = 0;
    for (auto _ : state) {
        lookup::Dictionary dictionary;
        dictionary.load(lookup::kDirections[0], gData->folder);
        benchmark::ClobberMemory();
        pairBytesHeld = dictionary.memoryUsage();
        state.PauseTiming();  // giving the memory back is the next load's business, not this one's
        dictionary.clear();
        state.ResumeTiming();
    }
    const auto pairBytes = static_cast<double>(pairBytesHeld);
    const auto fileBytes = static_cast<double>(gData->fileBytes);
    state.counters["pair_bytes"] = pairBytes;
    state.counters["file_bytes"] = fileBytes;
    state.counters["memory_ratio"] = pairBytes / fileBytes;
}

// The same after the program sat idle: the memory the last load gave back has gone back to the
// system, as it has for a user's first click after a while.
void BM_LoadAfterIdle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(kIdle);
        state.ResumeTiming();
        lookup::Dictionary dictionary;
        dictionary.load(lookup::kDirections[0], gData->folder);
        benchmark::ClobberMemory();
        state.PauseTiming();
        dictionary.clear();
        state.ResumeTiming();
    }
}

// A direction's load again into the window's dictionary, as a click on a direction button
// after another does: the memory the last pair held is read into again. Back to back, and after
// the program sat idle.
void BM_Reload(benchmark::State& state) {
    lookup::Dictionary dictionary;
    dictionary.load(lookup::kDirections[0], gData->folder);
    for (auto _ : state) {
        dictionary.load(lookup::kDirections[0], gData->folder);
        benchmark::ClobberMemory();
    }
}

void BM_ReloadAfterIdle(benchmark::State& state) {
    lookup::Dictionary dictionary;
    dictionary.load(lookup::kDirections[0], gData->folder);
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(kIdle);
        state.ResumeTiming();
        dictionary.load(lookup::kDirections[0], gData->folder);
        benchmark::ClobberMemory();
    }
}

void BM_Search(benchmark::State& state, const std::string& query) {
    lookup::LookupView view;
    for (auto _ : state) {
        view.apply(lookup::search(gData->dictionary, query));
        benchmark::DoNotOptimize(view.results.count());
    }
    state.counters["results"] = view.results.count();
}

void BM_Meaning(benchmark::State& state) {
    const lookup::Dictionary& dictionary = gData->dictionary;
    const platform::LineList& words = dictionary.sozcuk();
    lookup::LookupView view;
    view.apply(lookup::search(dictionary, gData->meaningWord));
    const std::string lowered = platform::cp1254::lowered(gData->meaningWord);
    int row = -1;
    for (int r = 0; r < view.results.count(); ++r) {
        if (platform::cp1254::lowered(view.results.get(words, r)) == lowered) {
            view.selected = r;
            row = view.results.row(r);
        }
    }
    for (auto _ : state) {
        view.apply(lookup::lookUpMeaning(dictionary, view.results, view.selected));
        benchmark::DoNotOptimize(view.meaningBox.data());
    }
    if (view.meaningBox != dictionary.anlam().get(row)) {
        state.SkipWithError("the meaning lookup showed the wrong meaning");
    }
    state.counters["row"] = row;
}

// The first keystroke after a direction's load, for a word near the end of the file: the meaning
// file is split only as far as the meanings looked up, so this search pays for the split up to
// its word's meaning, as a user's does. Every iteration starts from a fresh load.
void BM_FirstSearch(benchmark::State& state) {
    lookup::Dictionary dictionary;
    lookup::LookupView view;
    for (auto _ : state) {
        state.PauseTiming();
        view = lookup::LookupView();
        dictionary.load(lookup::kDirections[0], gData->folder);
        state.ResumeTiming();
        view.apply(lookup::search(dictionary, gData->meaningWord));
        benchmark::DoNotOptimize(view.meaningBox.data());
    }
    if (view.selected != 0 || view.meaningBox.empty()) {
        state.SkipWithError("the first search showed no meaning");
    }
}

// marudin-lookup reading its queries from standard input: the pair loaded once, then every
// query answered with each result's meaning.
void BM_LookupTool(benchmark::State& state) {
    tool::lookup::Options options;
    options.dir = gData->folder;
    options.direction = &lookup::kDirections[0];
    bench::DiscardingBuffer discard;
    std::ostream out(&discard);
    std::ostringstream err;
    for (auto _ : state) {
        std::istringstream in(gData->toolQueries);
        if (tool::lookup::run(options, in, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    state.counters["queries"] = kToolQueries;
}

// marudin-lookup's whole work for one query, as a fresh run does it: the pair read, the query
// answered and every result formatted, with its meaning, and written to an output stream, which
// here only counts what it is given: where the bytes go next is the reader's business.
void BM_OneShot(benchmark::State& state, const std::string& query) {
    tool::lookup::Options options;
    options.dir = gData->folder;
    options.direction = &lookup::kDirections[0];
    options.query = query;
    std::istringstream in;
    std::ostringstream err;
    size_t printed = 0;
    for (auto _ : state) {
        bench::DiscardingBuffer sink;
        std::ostream out(&sink);
        const int status = tool::lookup::run(options, in, out, err);
        if (status == 2) state.SkipWithError(err.str().c_str());
        printed = sink.bytes();
        benchmark::DoNotOptimize(printed);
    }
    state.counters["printed_bytes"] = static_cast<double>(printed);
}

void BM_NaiveSearch(benchmark::State& state, const std::string& query) {
    ReferenceView view;
    for (auto _ : state) {
        referenceSearch(gData->naiveWords, gData->naiveMeanings, query, view);
        benchmark::DoNotOptimize(view.results.count());
    }
    state.counters["results"] = view.results.count();
}

void BM_NaiveReference(benchmark::State& state) {
    const char* begin = gData->wordBytes.data();
    const char* end = begin + gData->naiveWordBytes;
    size_t lines = 0;
    for (auto _ : state) {
        lines = bench::countLineFeeds(begin, end);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// `value` over `of`, or -1 when either did not run.
double ratioOf(double value, double of) {
    return value > 0 && of > 0 ? value / of : -1;
}

// The rows of the ratio table; c is -1 when BM_ReadFiles did not run.
void printRatios(const bench::RatioReporter& reporter, double c) {
    using bench::RatioReporter;
    const bool large = gLines > bench::kPairLines;  // the goals for ten million lines
    std::printf("(%d lines, %.0f bytes in both files)\n", gLines,
                static_cast<double>(gData->fileBytes));
    for (const char* name :
         {"BM_Search/a", "BM_Search/ab", "BM_Search/abc", "BM_Search/nomatch", "BM_Search/long"}) {
        reporter.printRatio(name, c, -1);
    }
    reporter.printRatio("BM_LoadPair", c, large ? 2 : 1.5);
    reporter.printRatio("BM_LoadAfterIdle", c, -1, "(10 s idle before each load)");
    reporter.printRatio("BM_Reload", c, -1, "(into the last pair's memory)");
    reporter.printRatio("BM_ReloadAfterIdle", c, -1, "(the same, 10 s idle before each)");
    reporter.printRatio("BM_FirstSearch", c, -1);
    for (const char* name : {"BM_OneShot/abc", "BM_OneShot/nomatch"}) {
        reporter.printRatio(name, c, 1.5);
    }
    reporter.printRatio("BM_OneShot/a", c, large ? 4 : 2.5);
    reporter.printRatio("BM_Meaning", c, -1);
    reporter.printRatio("BM_LookupTool", c, -1, "(10,000 queries, the pair's load included)");
    const double load = reporter.timeOf("BM_LoadPair");
    RatioReporter::printGoal("load after idle", ratioOf(reporter.timeOf("BM_LoadAfterIdle"), load),
                             "x BM_LoadPair", 1.3);
    RatioReporter::printGoal(
        "reload after idle",
        ratioOf(reporter.timeOf("BM_ReloadAfterIdle"), reporter.timeOf("BM_Reload")), "x BM_Reload",
        1.3);
    RatioReporter::printGoal("first search", ratioOf(reporter.timeOf("BM_FirstSearch"), load),
                             "x BM_LoadPair", 0.25);
    RatioReporter::printGoal("memory_ratio", reporter.counterOf("BM_LoadPair", "memory_ratio"), "",
                             1.15);
    const auto files = static_cast<double>(gData->fileBytes);
    RatioReporter::printGoal("resident ÷ files", ratioOf(gResident.whole, files), "", 1.15);
    RatioReporter::printGoal("resident added ÷ files", ratioOf(gResident.added, files), "", 1.15);
    const double naive = reporter.timeOf("BM_NaiveSearch/a");
    const double naiveReference = reporter.timeOf("BM_NaiveReference");
    if (naive <= 0 || naiveReference <= 0) {
        std::printf("%-22s not run\n", "BM_NaiveSearch/a");
        return;
    }
    std::printf("%-22s %9.4g x BM_NaiveReference\n", "BM_NaiveSearch/a", naive / naiveReference);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == kResidentFlag) {
        return residentChild(argv[2], argv[3]);
    }
    bench::initialize(&argc, argv);
    gLines = bench::pairLines();
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    TempDir dir;  // the pair's folder while the benchmarks run; removed on the way out
    Data data;
    data.folder = dir.path().string();
    try {
        prepare(data);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lookup_bench: %s\n", e.what());
        return 1;
    }
    gData = &data;

    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    bench::registerFileRead({data.wordFile, data.meaningFile});
    bench::registerReference(data.wordBytes);
    // CPU time is the whole process's: a load reads the meaning file on a thread of its own.
    const auto timed = [](benchmark::TimeUnit unit, const std::string& name, auto&&... run) {
        return benchmark::RegisterBenchmark(name.c_str(), run...)
            ->MeasureProcessCPUTime()
            ->Unit(unit);
    };
    timed(kMillisecond, "BM_LoadPair", BM_LoadPair);
    timed(kMillisecond, "BM_LoadAfterIdle", BM_LoadAfterIdle)->Iterations(1);
    timed(kMillisecond, "BM_Reload", BM_Reload);
    timed(kMillisecond, "BM_ReloadAfterIdle", BM_ReloadAfterIdle)->Iterations(1);
    const std::pair<const char*, std::string> searches[] = {
        {"BM_Search/a", "a"},
        {"BM_Search/ab", "ab"},
        {"BM_Search/abc", "abc"},
        {"BM_Search/nomatch", "qxzj"},
        {"BM_Search/long", data.longQuery},
    };
    for (const auto& [name, query] : searches) timed(kMicrosecond, name, BM_Search, query);
    timed(kMicrosecond, "BM_Meaning", BM_Meaning);
    // A fixed count: each iteration waits for a whole load, untimed.
    timed(kMicrosecond, "BM_FirstSearch", BM_FirstSearch)->Iterations(20);
    const std::pair<const char*, const char*> oneShots[] = {
        {"BM_OneShot/a", "a"}, {"BM_OneShot/abc", "abc"}, {"BM_OneShot/nomatch", "qxzj"}};
    for (const auto& [name, query] : oneShots) {
        timed(kMillisecond, name, BM_OneShot, std::string(query));
    }
    timed(kMillisecond, "BM_LookupTool", BM_LookupTool);
    timed(kMicrosecond, "BM_NaiveSearch/a", BM_NaiveSearch, std::string("a"));
    timed(kMicrosecond, "BM_NaiveReference", BM_NaiveReference);

    bench::runWithRatios(printRatios);
    gData = nullptr;
    return 0;
}
