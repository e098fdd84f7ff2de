// Speed of typing into the lookup window on a generated million-line dictionary pair: from the
// query box taking a new text until the result list, the meaning view and the meaning box have
// repainted. Measured against one plain pass over the word file's bytes (the yardstick R), the
// same yardstick as lookup_bench. Runs on the offscreen platform, so no display is needed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "bitmap_file.h"
#include "cp1254.h"
#include "direction.h"
#include "error_box.h"
#include "temp_dir.h"

namespace {

constexpr int kLines = 1'000'000;
constexpr unsigned kSeed = 20240611;

std::string gWordBytes;            // the word file as written, CR LF included
std::filesystem::path gDirectory;  // the temporary working folder
int gPaints = 0;                   // paint events the result list's viewport received

[[noreturn]] void fail(const char* what, const std::string& detail = std::string()) {
    std::fprintf(stderr, "forms_bench: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::fflush(stderr);
    if (!gDirectory.empty()) {
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
        std::filesystem::remove_all(gDirectory, ignored);
    }
    std::abort();
}

// Small letters drawn roughly by English frequency, the Turkish ones (ç ğ ı ö ş ü) mixed in.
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

    std::string word(std::mt19937& rng, unsigned shortest, unsigned longest) const {
        std::string out(shortest + rng() % (longest - shortest + 1), ' ');
        for (char& c : out) c = table_[rng() % table_.size()];
        return out;
    }

private:
    std::string table_;
};

// A capital whose lowering gives back the small letter `c` (i has two: I and İ); ı has none.
char upper(char c, std::mt19937& rng) {
    if (c == 'i') return (rng() & 1) != 0 ? 'I' : '\xDD';
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 0x20);
    switch (static_cast<unsigned char>(c)) {
        case 0xE7:  // ç
        case 0xF0:  // ğ
        case 0xF6:  // ö
        case 0xFE:  // ş
        case 0xFC:  // ü
            return static_cast<char>(c - 0x20);
        default:
            return c;
    }
}

enum Style : uint8_t { kSmall, kCapitalised, kAllCaps, kStyles };

std::string styled(std::string_view small, Style style, std::mt19937& rng) {
    std::string out(small);
    if (style == kCapitalised) out[0] = upper(out[0], rng);
    if (style == kAllCaps) {
        for (char& c : out) c = upper(c, rng);
    }
    return out;
}

// Writes idic.vux, edic.vux and fn0001.bmp into the working directory; keeps the word file's
// bytes in gWordBytes for the yardstick.
void generateFiles() {
    std::mt19937 rng(kSeed);
    const Letters letters;
    std::string& words = gWordBytes;
    std::string meanings;
    words.reserve(12'000'000);
    meanings.reserve(24'000'000);
    std::vector<uint32_t> starts;  // where each line begins in `words`
    std::vector<Style> styles;
    starts.reserve(kLines);
    styles.reserve(kLines);

    for (int i = 0; i < kLines; ++i) {
        std::string line;
        Style style = kSmall;
        if (i > 0 && rng() % 1000 < 30) {  // an earlier line again, in another case
            const uint32_t j = rng() % static_cast<uint32_t>(i);
            const size_t end = j + 1 < starts.size() ? starts[j + 1] : words.size();
            const std::string_view earlier(words.data() + starts[j], end - starts[j] - 2);
            style = static_cast<Style>((styles[j] + 1 + rng() % 2) % kStyles);
            line = styled(platform::cp1254::lowered(earlier), style, rng);
            // A word of ı only looks the same in every case: draw a new word instead.
            if (line == earlier) line.clear();
        }
        if (line.empty()) {
            const unsigned r = rng() % 100;
            style = r < 85 ? kSmall : r < 95 ? kCapitalised : kAllCaps;
            line = styled(letters.word(rng, 3, 15), style, rng);
        }
        starts.push_back(static_cast<uint32_t>(words.size()));
        styles.push_back(style);
        words += line;
        words += "\r\n";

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
    TempDir::write("fn0001.bmp", makeBitmap(398, 146));
    if (std::filesystem::file_size(direction.wordFile) != words.size() ||
        std::filesystem::file_size(direction.meaningFile) != meanings.size()) {
        fail("the dictionary files were not written whole");
    }
    ::sync();
}

// Counts the paint events of one widget, to make sure the timed part really painted.
class PaintCounter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++gPaints;
        return QObject::eventFilter(watched, event);
    }
};

void repaintLookupWindow() {
    Form2->ListBox1->viewport()->repaint();
    Form2->ListBox2->viewport()->repaint();
    Form2->Edit2->repaint();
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
    const std::string& bytes = gWordBytes;
    size_t lines = 0;
    for (auto _ : state) {
        lines = countLineFeeds(bytes.data(), bytes.data() + bytes.size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// One keystroke's worth of work as the user sees it: the query box gets `query` (its change
// handler runs the search and fills the controls), then the three controls that show the
// outcome paint, and whatever the change posted (layouts, update requests) is handled. Before
// each one, untimed, the box is emptied and everything settled, as after deleting the query.
void BM_TypeQuery(benchmark::State& state, const QString& query) {
    using Clock = std::chrono::steady_clock;
    const int paintsBefore = gPaints;
    for (auto _ : state) {
        Form2->Edit1->setText(QString());
        repaintLookupWindow();
        QCoreApplication::processEvents();

        const Clock::time_point start = Clock::now();
        Form2->Edit1->setText(query);
        repaintLookupWindow();
        QCoreApplication::processEvents();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // Two paints of the result list per iteration: the untimed one and the timed one.
    if (gPaints - paintsBefore < 2 * static_cast<int>(state.iterations())) {
        fail("the result list did not paint on every iteration");
    }
    const QAbstractItemModel* model = Form2->ListBox1->model();
    const int rows = model->rowCount();
    if (rows == 0) fail("no results for the query", query.toStdString());
    const QString first = model->index(0, 0).data().toString();
    if (!first.startsWith(query, Qt::CaseInsensitive)) {
        fail("the first result does not begin with the query", first.toStdString());
    }
    state.counters["results"] = rows;
}

// The console output as usual, plus each run's time per iteration (seconds), so that the ratios
// can be printed once every benchmark has run.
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
            // With manual timing this is the time the benchmark measured itself.
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            const auto found = seconds_.find(name);
            if (found == seconds_.end() || seconds < found->second) seconds_[name] = seconds;
        }
    }

    void printRatios() const {
        std::printf("\nRatios\n");
        const double r = timeOf("BM_Reference");
        if (r <= 0) {
            std::printf("BM_Reference did not run: no ratios to R\n");
            std::fflush(stdout);
            return;
        }
        std::printf("R = BM_Reference (one memchr pass over the word file's bytes) = %.3f ms\n",
                    r * 1e3);
        for (const char* name : {"BM_TypeQuery/a", "BM_TypeQuery/abc"}) {
            const double seconds = timeOf(name);
            if (seconds < 0) {
                std::printf("%-18s not run\n", name);
                continue;
            }
            const double ratio = seconds / r;
            std::printf("%-18s %10.4g R (goal <= 0.5 R)  %s\n", name, ratio,
                        ratio <= 0.5 ? "met" : "NOT MET");
        }
        std::fflush(stdout);
    }

private:
    double timeOf(const std::string& name) const {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? -1 : found->second;
    }

    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    TempDir dir;  // the working directory while the benchmarks run; removed on the way out
    gDirectory = dir.path();
    generateFiles();

    qputenv("QT_QPA_PLATFORM", "offscreen");
    {
        QApplication application(argc, argv);
        forms::setErrorSink([](const QString& text) { fail("error box", text.toStdString()); });
        forms::setUpApplication();
        forms::createForms();
        Form1->show();
        QCoreApplication::processEvents();

        Form1->Button1->click();  // English to Elvish: shows the lookup window, loads the pair
        QCoreApplication::processEvents();
        if (!Form2->isVisible()) fail("the lookup window did not open");
        if (Form2->dictionary.sozcuk().count() != kLines ||
            Form2->dictionary.anlam().count() != kLines) {
            fail("the generated pair did not load with the expected line count");
        }
        PaintCounter counter;
        Form2->ListBox1->viewport()->installEventFilter(&counter);

        using benchmark::kMicrosecond;
        using benchmark::kMillisecond;
        benchmark::RegisterBenchmark("BM_Reference", BM_Reference)->Unit(kMillisecond);
        for (const char* query : {"a", "abc"}) {
            benchmark::RegisterBenchmark((std::string("BM_TypeQuery/") + query).c_str(),
                                         BM_TypeQuery, QString::fromLatin1(query))
                ->UseManualTime()
                ->Unit(kMicrosecond);
        }

        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        reporter.printRatios();

        Form2->ListBox1->viewport()->removeEventFilter(&counter);
        forms::destroyForms();
        forms::setErrorSink(nullptr);
    }
    gDirectory.clear();
    return 0;
}
