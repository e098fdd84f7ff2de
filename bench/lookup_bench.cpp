// Speed and memory of the lookup core on a generated million-line dictionary pair, measured
// against one plain pass over the word file's bytes (the yardstick R).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cp1254.h"
#include "dictionary.h"
#include "direction.h"
#include "line_list.h"
#include "lookup_tool.h"
#include "reference_search.h"
#include "search.h"
#include "temp_dir.h"

namespace {

constexpr int kLines = 1'000'000;
constexpr int kNaiveLines = 20'000;
constexpr unsigned kSeed = 20240607;
constexpr int kToolQueries = 10'000;

// Everything the benchmarks read, made once before they run.
struct Data {
    std::string wordBytes;         // the word file as written, CR LF included
    size_t naiveWordBytes = 0;     // bytes of its first kNaiveLines lines
    size_t naiveMeaningBytes = 0;  // the same for the meaning file
    size_t fileBytes = 0;          // both files together
    lookup::Dictionary dictionary;
    lookup::LineList naiveWords;
    lookup::LineList naiveMeanings;
    std::string longQuery;
    std::string meaningWord;  // unique, near the end of the word list
    std::string toolQueries;  // 10,000 lines of 3 to 6 letters, UTF-8, for marudin-lookup
};

Data* gData = nullptr;

// Small letters drawn roughly by English frequency, with the Turkish ones mixed in.
class Letters {
public:
    Letters() {
        struct Weight {
            char letter;
            int weight;
        };
        static constexpr Weight kWeights[] = {
            {'e', 110},  {'t', 80},   {'a', 78},   {'o', 70},   {'i', 68},    {'n', 66},
            {'s', 60},   {'r', 58},   {'h', 45},   {'l', 40},   {'d', 38},    {'c', 28},
            {'u', 27},   {'m', 25},   {'f', 20},   {'p', 18},   {'g', 18},    {'w', 18},
            {'y', 18},   {'b', 14},   {'v', 10},   {'k', 10},   {'x', 2},     {'j', 2},
            {'q', 1},    {'z', 1},    {'\xE7', 8}, {'\xF0', 5}, {'\xFD', 12}, {'\xF6', 6},
            {'\xFE', 8}, {'\xFC', 8},
        };
        for (const Weight& w : kWeights) table_.append(static_cast<size_t>(w.weight), w.letter);
    }

    char draw(std::mt19937& rng) const { return table_[rng() % table_.size()]; }

    std::string word(std::mt19937& rng, unsigned shortest, unsigned longest) const {
        std::string out(shortest + rng() % (longest - shortest + 1), ' ');
        for (char& c : out) c = draw(rng);
        return out;
    }

private:
    std::string table_;
};

// A capital whose lowering gives back the small letter `c`; ı has none and stays.
char upper(char c, std::mt19937& rng) {
    if (c == 'i') return (rng() & 1) != 0 ? 'I' : '\xDD';
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 0x20);
    switch (static_cast<unsigned char>(c)) {
        case 0xE7:
            return '\xC7';
        case 0xF0:
            return '\xD0';
        case 0xF6:
            return '\xD6';
        case 0xFE:
            return '\xDE';
        case 0xFC:
            return '\xDC';
        default:
            return c;
    }
}

enum Style : uint8_t { kSmall, kCapitalised, kAllCaps, kStyles };

std::string styled(std::string_view small, Style style, std::mt19937& rng) {
    std::string out(small);
    if (style == kCapitalised && !out.empty()) out[0] = upper(out[0], rng);
    if (style == kAllCaps) {
        for (char& c : out) c = upper(c, rng);
    }
    return out;
}

Style drawStyle(std::mt19937& rng) {
    const unsigned r = rng() % 100;
    return r < 85 ? kSmall : r < 95 ? kCapitalised : kAllCaps;
}

// Writes idic.vux and edic.vux into the working directory.
void generateFiles(Data& data) {
    std::mt19937 rng(kSeed);
    const Letters letters;
    std::string& words = data.wordBytes;
    std::string meanings;
    words.reserve(12'000'000);
    meanings.reserve(24'000'000);
    std::vector<uint32_t> starts;
    std::vector<Style> styles;
    starts.reserve(kLines + 1);
    styles.reserve(kLines);

    for (int i = 0; i < kLines; ++i) {
        if (i == kNaiveLines) {
            data.naiveWordBytes = words.size();
            data.naiveMeaningBytes = meanings.size();
        }
        std::string line;
        Style style = kSmall;
        bool made = false;
        if (i > 0 && rng() % 1000 < 30) {  // an earlier line again, in another case
            const uint32_t j = rng() % static_cast<uint32_t>(i);
            const std::string_view earlier(words.data() + starts[j], starts[j + 1] - starts[j] - 2);
            style = static_cast<Style>((styles[j] + 1 + rng() % 2) % kStyles);
            line = styled(platform::cp1254::lowered(earlier), style, rng);
            made = line != earlier;
        }
        if (!made) {
            style = drawStyle(rng);
            line = styled(letters.word(rng, 3, 15), style, rng);
        }
        starts.push_back(static_cast<uint32_t>(words.size()));
        styles.push_back(style);
        words += line;
        words += "\r\n";
        if (i + 1 == kLines) starts.push_back(static_cast<uint32_t>(words.size()));

        const unsigned meaningWords = 1 + rng() % 4;
        for (unsigned w = 0; w < meaningWords; ++w) {
            if (w > 0) meanings += ", ";
            meanings += letters.word(rng, 3, 9);
        }
        meanings += "\r\n";
    }

    const lookup::Direction& direction = lookup::kDirections[0];
    TempDir::write(direction.wordFile, words);
    TempDir::write(direction.meaningFile, meanings);
    ::sync();  // no write-back of the new files during the timed loads
    data.fileBytes = std::filesystem::file_size(direction.wordFile) +
                     std::filesystem::file_size(direction.meaningFile);
    if (data.fileBytes != words.size() + meanings.size()) {
        throw std::runtime_error("the dictionary files were not written whole");
    }

    data.naiveWords.setText(platform::Bytes(words.begin(), words.begin() + data.naiveWordBytes));
    data.naiveMeanings.setText(
        platform::Bytes(meanings.begin(), meanings.begin() + data.naiveMeaningBytes));
}

// The first 12 bytes of some entry that begin no other entry, case ignored.
std::string pickLongQuery(const lookup::Dictionary& dictionary) {
    lookup::LookupView view;
    const lookup::LineList& words = dictionary.sozcuk();
    for (int i = words.count() / 2; i < words.count(); ++i) {
        const std::string_view entry = words.get(i);
        if (entry.size() < 12) continue;
        const std::string query(entry.substr(0, 12));
        lookup::search(dictionary, query, view);
        if (view.results.count() == 1) return query;
    }
    throw std::runtime_error("no entry has a unique 12-byte beginning");
}

// An entry in the last 1% of the word list that no other entry equals, case ignored.
std::string pickMeaningWord(const lookup::Dictionary& dictionary) {
    lookup::LookupView view;
    const lookup::LineList& words = dictionary.sozcuk();
    for (int i = words.count() - 1; i >= words.count() - words.count() / 100; --i) {
        const std::string entry(words.get(i));
        const std::string lowered = platform::cp1254::lowered(entry);
        lookup::search(dictionary, entry, view);
        int equal = 0;
        for (int r = 0; r < view.results.count(); ++r) {
            if (platform::cp1254::lowered(view.results.get(words, r)) == lowered) ++equal;
        }
        if (equal == 1) return entry;
    }
    throw std::runtime_error("no unique entry in the last 1% of the word list");
}

void prepare(Data& data) {
    generateFiles(data);
    data.dictionary.load(lookup::kDirections[0]);
    if (data.dictionary.sozcuk().count() != kLines || data.dictionary.anlam().count() != kLines) {
        throw std::runtime_error("the generated pair did not load with the expected line count");
    }
    if (data.naiveWords.count() != kNaiveLines || data.naiveMeanings.count() != kNaiveLines) {
        throw std::runtime_error("the small pair does not hold the expected line count");
    }

    lookup::LookupView view;
    lookup::search(data.dictionary, "qxzj", view);
    if (view.results.count() != 0) throw std::runtime_error("the no-match query matches");

    data.longQuery = pickLongQuery(data.dictionary);
    lookup::search(data.dictionary, data.longQuery, view);
    if (view.results.count() != 1) throw std::runtime_error("the long query is not unique");

    data.meaningWord = pickMeaningWord(data.dictionary);
    // Beginnings of random entries, as people would type them.
    std::mt19937 rng(kSeed + 1);
    const lookup::LineList& words = data.dictionary.sozcuk();
    for (int q = 0; q < kToolQueries; ++q) {
        const std::string_view entry = words.get(static_cast<int>(rng() % kLines));
        const size_t length = std::min<size_t>(entry.size(), 3 + rng() % 4);
        data.toolQueries += platform::cp1254::toUtf8(entry.substr(0, length)) + "\n";
    }
}

size_t countLineFeeds(const char* p, const char* end) {
    size_t lines = 0;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) !=
           nullptr) {
        ++lines;
        ++p;
    }
    return lines;
}

void BM_Reference(benchmark::State& state) {
    const std::string& bytes = gData->wordBytes;
    size_t lines = 0;
    for (auto _ : state) {
        lines = countLineFeeds(bytes.data(), bytes.data() + bytes.size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadPair(benchmark::State& state) {
    lookup::Dictionary dictionary;
    for (auto _ : state) {
        dictionary.load(lookup::kDirections[0]);
        benchmark::ClobberMemory();
    }
    const auto pairBytes = static_cast<double>(dictionary.memoryUsage());
    const auto fileBytes = static_cast<double>(gData->fileBytes);
    state.counters["pair_bytes"] = pairBytes;
    state.counters["file_bytes"] = fileBytes;
    state.counters["memory_ratio"] = pairBytes / fileBytes;
}

void BM_Search(benchmark::State& state, const std::string& query) {
    lookup::LookupView view;
    for (auto _ : state) {
        lookup::search(gData->dictionary, query, view);
        benchmark::DoNotOptimize(view.results.count());
    }
    state.counters["results"] = view.results.count();
}

void BM_Meaning(benchmark::State& state) {
    const lookup::Dictionary& dictionary = gData->dictionary;
    const lookup::LineList& words = dictionary.sozcuk();
    lookup::LookupView view;
    lookup::search(dictionary, gData->meaningWord, view);
    const std::string lowered = platform::cp1254::lowered(gData->meaningWord);
    int row = -1;
    for (int r = 0; r < view.results.count(); ++r) {
        if (platform::cp1254::lowered(view.results.get(words, r)) == lowered) {
            view.selected = r;
            row = view.results.row(r);
        }
    }
    for (auto _ : state) {
        lookup::showMeaning(dictionary, view);
        benchmark::DoNotOptimize(view.meaningBox.data());
    }
    if (view.meaningBox != dictionary.anlam().get(row)) {
        state.SkipWithError("showMeaning showed the wrong meaning");
    }
    state.counters["row"] = row;
}

// Discards what it is given, after the stream has done all its formatting.
class DiscardingBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// marudin-lookup reading its queries from standard input: the pair loaded once, then every
// query answered with each result's meaning.
void BM_LookupTool(benchmark::State& state) {
    tool::Options options;
    options.direction = &lookup::kDirections[0];
    DiscardingBuffer discard;
    std::ostream out(&discard);
    std::ostringstream err;
    for (auto _ : state) {
        std::istringstream in(gData->toolQueries);
        if (tool::run(options, in, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    state.counters["queries"] = kToolQueries;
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
        lines = countLineFeeds(begin, end);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// The console output as usual, plus each run's time per iteration (seconds) and counters, so
// that the ratios can be printed once every benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own console output does by default.
    RatioReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
                continue;
            }
            const std::string& name = run.run_name.function_name;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            const auto found = seconds_.find(name);
            if (found == seconds_.end() || seconds < found->second) seconds_[name] = seconds;
            for (const auto& [counter, value] : run.counters) counters_[name][counter] = value;
        }
    }

    void printRatios() const {
        std::printf("\nRatios\n");
        const double r = timeOf("BM_Reference");
        if (r <= 0) {
            std::printf("BM_Reference did not run: no ratios to R\n");
        } else {
            std::printf("R = BM_Reference (one memchr pass over the word file's bytes) = %.3f ms\n",
                        r * 1e3);
            for (const char* name : {"BM_Search/a", "BM_Search/ab", "BM_Search/abc",
                                     "BM_Search/nomatch", "BM_Search/long"}) {
                printGoal(name, timeOf(name) / r, "R", 0.05);
            }
            printGoal("BM_LoadPair", timeOf("BM_LoadPair") / r, "R", 6);
            printGoal("BM_Meaning", timeOf("BM_Meaning") / r, "R", 0.05);
            std::printf("%-18s %10.4g R (10,000 queries, the pair's load included)\n",
                        "BM_LookupTool", timeOf("BM_LookupTool") / r);
        }
        printGoal("memory_ratio", counterOf("BM_LoadPair", "memory_ratio"), "", 3);
        const double naive = timeOf("BM_NaiveSearch/a");
        const double naiveReference = timeOf("BM_NaiveReference");
        if (naive > 0 && naiveReference > 0) {
            std::printf("%-18s %10.4g x BM_NaiveReference\n", "BM_NaiveSearch/a",
                        naive / naiveReference);
        } else {
            std::printf("%-18s not run\n", "BM_NaiveSearch/a");
        }
        std::fflush(stdout);
    }

private:
    double timeOf(const std::string& name) const {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? -1 : found->second;
    }

    double counterOf(const std::string& name, const std::string& counter) const {
        const auto run = counters_.find(name);
        if (run == counters_.end()) return -1;
        const auto found = run->second.find(counter);
        return found == run->second.end() ? -1 : found->second.value;
    }

    static void printGoal(const char* name, double value, const char* unit, double goal) {
        if (value < 0) {
            std::printf("%-18s not run\n", name);
            return;
        }
        std::printf("%-18s %10.4g %-1s (goal <= %g%s%s)  %s\n", name, value, unit, goal,
                    *unit != '\0' ? " " : "", unit, value <= goal ? "met" : "NOT MET");
    }

    std::map<std::string, double> seconds_;
    std::map<std::string, std::map<std::string, benchmark::Counter>> counters_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    TempDir dir;  // the working directory while the benchmarks run; removed on the way out
    Data data;
    try {
        prepare(data);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lookup_bench: %s\n", e.what());
        return 1;
    }
    gData = &data;

    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    benchmark::RegisterBenchmark("BM_Reference", BM_Reference)->Unit(kMillisecond);
    // The warm-up load leaves freed memory to the next, as choosing a direction again does;
    // a process's very first load also pays for fresh pages.
    benchmark::RegisterBenchmark("BM_LoadPair", BM_LoadPair)
        ->Unit(kMillisecond)
        ->MinWarmUpTime(0.3);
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
    benchmark::RegisterBenchmark("BM_LookupTool", BM_LookupTool)->Unit(kMillisecond);
    benchmark::RegisterBenchmark("BM_NaiveSearch/a", BM_NaiveSearch, std::string("a"))
        ->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("BM_NaiveReference", BM_NaiveReference)->Unit(kMicrosecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatios();
    gData = nullptr;
    return 0;
}
