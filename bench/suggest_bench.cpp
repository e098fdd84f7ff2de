// A keystroke that finds nothing, with the suggestions it shows, on a generated pair of a million
// lines (or as many as --pair_lines= asks for, such as ten million), against one plain pass over
// the word file's bytes (the yardstick R).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/generated_pair.h"
#include "bench/ratio_reporter.h"
#include "bench/reference_pass.h"
#include "lookup/dictionary.h"
#include "lookup/direction.h"
#include "lookup/search.h"
#include "lookup/suggestion_index.h"
#include "lookup/suggestions.h"
#include "platform/text/cp1254.h"
#include "test_support/temp_dir.h"

namespace {

struct Data {
    std::string wordBytes;
    size_t fileBytes = 0;
    lookup::Dictionary dictionary;
    std::vector<std::pair<std::string, std::string>> queries;  // name, query
};

Data* gData = nullptr;

bool missed(const lookup::Dictionary& dictionary, const std::string& query) {
    return dictionary.matches(platform::cp1254::lowered(query)).empty();
}

// An entry of at least `length` letters from the middle of the list on, changed by `change` into
// a query that begins no entry.
template <typename Change>
std::string pickMissedQuery(const lookup::Dictionary& dictionary, size_t length, Change change) {
    const platform::LineList& words = dictionary.sozcuk();
    for (int i = words.count() / 2; i < words.count(); ++i) {
        const std::string entry(words.get(i));
        if (entry.size() < length) continue;
        std::string query = change(entry.substr(0, length));
        if (!query.empty() && missed(dictionary, query)) return query;
    }
    throw std::runtime_error("no entry gives a query that misses");
}

void prepare(Data& data, int lines, const std::string& folder) {
    bench::GeneratedPair pair = bench::generatePair(lines, bench::kPairSeed);
    bench::writePair(pair, folder);
    data.fileBytes = pair.words.size() + pair.meanings.size();
    data.wordBytes = std::move(pair.words);
    data.dictionary.load(lookup::kDirections[0], folder);
    if (data.dictionary.sozcuk().count() != lines) {
        throw std::runtime_error("the generated pair did not load with the expected line count");
    }
    const lookup::Dictionary& d = data.dictionary;
    // A letter swapped with its neighbour in a long entry, as typed too fast.
    data.queries.emplace_back("swap", pickMissedQuery(d, 9, [](std::string q) {
                                  std::swap(q[3], q[4]);
                                  return q;
                              }));
    // A letter wrong in the first place, so that every first letter is read.
    data.queries.emplace_back("firstLetter", pickMissedQuery(d, 7, [](std::string q) {
                                  q[0] = q[0] == 'q' ? 'x' : 'q';
                                  return q;
                              }));
    // An accented letter typed plain.
    data.queries.emplace_back("accent", pickMissedQuery(d, 6, [](std::string q) {
                                  const std::string plain = platform::cp1254::plain(q);
                                  return plain == platform::cp1254::lowered(q) ? std::string()
                                                                               : plain;
                              }));
    // Nothing near: every pass runs, and no entry passes.
    data.queries.emplace_back("nothingNear", "qxzjqxzj");
    if (!missed(d, "qxzjqxzj")) throw std::runtime_error("the far query matches");
}

// The keystroke's lookup as the window runs it when nothing matched: the search, then the
// suggestions.
void BM_MissedQuery(benchmark::State& state, const std::string& query) {
    size_t suggested = 0;
    for (auto _ : state) {
        const lookup::LookupOutcome outcome = lookup::search(gData->dictionary, query);
        const std::vector<uint32_t> rows =
            lookup::suggestions(gData->dictionary, *outcome.loweredQuery);
        suggested = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["suggestions"] = static_cast<double>(suggested);
}

// The first miss after a load also makes the suggestion index.
void BM_MakeSuggestionIndex(benchmark::State& state) {
    for (auto _ : state) {
        const lookup::SuggestionIndex index(gData->dictionary.sozcuk());
        benchmark::DoNotOptimize(index.letters());
    }
}

void printRatios(const bench::RatioReporter& reporter, double c) {
    for (const auto& [name, query] : gData->queries) {
        const std::string row = "BM_MissedQuery/" + name;
        // The goal is a keystroke's, which is counted in R.
        reporter.printRatio(row.c_str(), c, -1, "(goal <= 0.5 R)");
        std::printf("%-22s %9.3f ms CPU\n", "", reporter.cpuTimeOf(row) * 1e3);
    }
    reporter.printRatio("BM_MakeSuggestionIndex", c, -1, "(once, on the first miss)");
    // The suggestion index, made by the first query that found nothing, against the pair's
    // files and against what the loaded pair holds without it.
    const double held = static_cast<double>(gData->dictionary.suggestionIndex().memoryUsage());
    const double pair = static_cast<double>(gData->dictionary.memoryUsage()) - held;
    std::printf("%-22s %9.4g of the pair's files, %.4g of the loaded pair (%.0f bytes)\n",
                "suggestion_memory", held / static_cast<double>(gData->fileBytes), held / pair,
                held);
}

}  // namespace

int main(int argc, char** argv) {
    int lines = bench::kPairLines;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--pair_lines=")) {
            lines = std::atoi(argv[i] + 13);
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    bench::initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

    TempDir dir;
    Data data;
    try {
        prepare(data, lines, dir.path().string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "suggest_bench: %s\n", e.what());
        return 1;
    }
    gData = &data;
    std::printf("%d lines; queries:", lines);
    for (const auto& [name, query] : data.queries) {
        std::printf(" %s=\"%s\"", name.c_str(), platform::cp1254::toUtf8(query).c_str());
    }
    std::printf("\n");

    bench::registerReference(data.wordBytes);
    for (const auto& [name, query] : data.queries) {
        benchmark::RegisterBenchmark(("BM_MissedQuery/" + name).c_str(), BM_MissedQuery, query)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_MakeSuggestionIndex", BM_MakeSuggestionIndex)
        ->Unit(benchmark::kMillisecond);
    bench::runWithRatios(printRatios);
    gData = nullptr;
    return 0;
}
