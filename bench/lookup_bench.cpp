// Speed and memory of the lookup core on a generated million-line dictionary pair, measured
// against one plain pass over the word file's bytes (the yardstick R).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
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
#include "test_support/temp_dir.h"
#include "tool/lookup_tool.h"

namespace {

constexpr int kLines = bench::kPairLines;
constexpr int kNaiveLines = 20'000;
constexpr int kToolQueries = 10'000;

// Everything the benchmarks read, made once before they run.
struct Data {
    std::string folder;            // where the pair's files are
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

// Where the first `lines` lines of `text` end, their CR LF included.
size_t endOfLines(std::string_view text, int lines) {
    size_t end = 0;
    for (int i = 0; i < lines; ++i) end = text.find('\n', end) + 1;
    return end;
}

// Writes idic.vux and edic.vux into the data's folder, keeping the bytes and counts the
// benchmarks read.
void generateFiles(Data& data) {
    bench::GeneratedPair pair = bench::generatePair(kLines, bench::kPairSeed);
    bench::writePair(pair, data.folder);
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

// An entry in the last 1% of the word list that no other entry equals, case ignored.
std::string pickMeaningWord(const lookup::Dictionary& dictionary) {
    const platform::LineList& words = dictionary.sozcuk();
    for (int i = words.count() - 1; i >= words.count() - words.count() / 100; --i) {
        const std::string entry(words.get(i));
        const std::string lowered = platform::cp1254::lowered(entry);
        const lookup::ResultList results = *lookup::search(dictionary, entry).results;
        int equal = 0;
        for (int r = 0; r < results.count(); ++r) {
            if (platform::cp1254::lowered(results.get(words, r)) == lowered) ++equal;
        }
        if (equal == 1) return entry;
    }
    throw std::runtime_error("no unique entry in the last 1% of the word list");
}

void prepare(Data& data) {
    generateFiles(data);
    data.dictionary.load(lookup::kDirections[0], data.folder);
    if (data.dictionary.sozcuk().count() != kLines || data.dictionary.anlam().count() != kLines) {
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
    // Beginnings of random entries, as people would type them.
    std::mt19937 rng(bench::kPairSeed + 1);
    const platform::LineList& words = data.dictionary.sozcuk();
    for (int q = 0; q < kToolQueries; ++q) {
        const std::string_view entry = words.get(static_cast<int>(rng() % kLines));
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

// The rows of the ratio table; r is -1 when BM_Reference did not run.
void printRatios(const bench::RatioReporter& reporter, double r) {
    using bench::RatioReporter;
    for (const char* name :
         {"BM_Search/a", "BM_Search/ab", "BM_Search/abc", "BM_Search/nomatch", "BM_Search/long"}) {
        reporter.printRatio(name, r, 0.05);
    }
    reporter.printRatio("BM_LoadPair", r, 6);
    reporter.printRatio("BM_FirstSearch", r, 2);
    for (const char* name : {"BM_OneShot/abc", "BM_OneShot/nomatch"}) {
        reporter.printRatio(name, r, 3);
    }
    reporter.printRatio("BM_OneShot/a", r, 8);
    reporter.printRatio("BM_Meaning", r, 0.05);
    reporter.printRatio("BM_LookupTool", r, -1, "(10,000 queries, the pair's load included)");
    RatioReporter::printGoal("memory_ratio", reporter.counterOf("BM_LoadPair", "memory_ratio"), "",
                             1.4);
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
    bench::initialize(&argc, argv);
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
    bench::registerReference(data.wordBytes);
    benchmark::RegisterBenchmark("BM_LoadPair", BM_LoadPair)->Unit(kMillisecond);
    const std::pair<const char*, std::string> searches[] = {
        {"BM_Search/a", "a"},
        {"BM_Search/ab", "ab"},
        {"BM_Search/abc", "abc"},
        {"BM_Search/nomatch", "qxzj"},
        {"BM_Search/long", data.longQuery},
    };
    for (const auto& [name, query] : searches) {
        benchmark::RegisterBenchmark(name, BM_Search, query)->Unit(kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_Meaning", BM_Meaning)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("BM_FirstSearch", BM_FirstSearch)->Unit(kMicrosecond);
    for (const auto& [name, query] :
         {std::pair{"BM_OneShot/a", "a"}, std::pair{"BM_OneShot/abc", "abc"},
          std::pair{"BM_OneShot/nomatch", "qxzj"}}) {
        benchmark::RegisterBenchmark(name, BM_OneShot, std::string(query))->Unit(kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_LookupTool", BM_LookupTool)->Unit(kMillisecond);
    benchmark::RegisterBenchmark("BM_NaiveSearch/a", BM_NaiveSearch, std::string("a"))
        ->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("BM_NaiveReference", BM_NaiveReference)->Unit(kMicrosecond);

    bench::runWithRatios(printRatios);
    gData = nullptr;
    return 0;
}
