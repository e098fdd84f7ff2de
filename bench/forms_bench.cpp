// Speed of typing into the lookup window on a generated dictionary pair (a million lines unless
// --pair_lines=N says otherwise): from a key event to the query box until the result list, the
// meaning view and the meaning box have repainted and the event queue is idle (the list's deferred
// layout done). Measured against reading both files (the yardstick C, with R beside it), as
// lookup_bench is. Runs on the offscreen platform, so no display is needed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "bench/generated_pair.h"
#include "bench/ratio_reporter.h"
#include "bench/reference_pass.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/application.h"
#include "lookup/direction.h"
#include "qt/error_box.h"
#include "test_support/bitmap_file.h"
#include "test_support/controls.h"
#include "test_support/held_windows.h"
#include "test_support/temp_dir.h"

namespace {

std::filesystem::path gDirectory;  // the temporary folder of the dictionary and picture
int gPaints = 0;                   // paint events the result list's viewport received
long gEvents = 0;                  // events the application delivered, to any object

[[noreturn]] void fail(const char* what, const std::string& detail = std::string()) {
    std::fprintf(stderr, "forms_bench: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::fflush(stderr);
    if (!gDirectory.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(gDirectory, ignored);
    }
    std::abort();
}

// The entry of ten megabytes put in the middle of the word list, and a beginning only it has:
// generated entries hold letters only.
const std::string kHugeEntry = "0huge" + std::string(10 << 20, 'x');
constexpr const char* kHugeQuery = "0hu";

// Writes idic.vux, edic.vux and fn0001.bmp into `dir`; returns the word file's bytes as
// generated, before the huge entry goes in, for the yardstick.
std::string generateFiles(const TempDir& dir) {
    dir.write("fn0001.bmp", makeBitmap(398, 146));  // before the pair, whose write syncs
    bench::GeneratedPair pair = bench::generatePair(bench::pairLines(), bench::kPairSeed);
    std::string words = pair.words;
    const size_t middle = pair.words.find('\n', pair.words.size() / 2) + 1;
    const size_t middleLine =
        static_cast<size_t>(std::count(pair.words.begin(), pair.words.begin() + middle, '\n'));
    size_t meaningAt = 0;
    for (size_t i = 0; i < middleLine; ++i) meaningAt = pair.meanings.find('\n', meaningAt) + 1;
    pair.words.insert(middle, kHugeEntry + "\r\n");
    pair.meanings.insert(meaningAt, "the huge one\r\n");
    try {
        bench::writePair(pair, dir.path());
    } catch (const std::exception& e) {
        fail(e.what());
    }
    return words;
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

// Counts every event the application delivers, so that a pass of the event loop that delivered
// none shows the queue idle.
class EventCounter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        ++gEvents;
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until a pass of it has nothing to deliver: posted events, layouts and
// the timers a view defers work to included.
void runUntilIdle() {
    long before = 0;
    do {
        before = gEvents;
        QCoreApplication::processEvents();
    } while (gEvents != before);
}

void repaintLookupWindow() {
    test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")
        ->viewport()
        ->repaint();
    test_support::control<QListView>(test_support::lookupWindow(), "ListBox2")
        ->viewport()
        ->repaint();
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->repaint();
}

// A key pressed and let go in the query box, as a person types it: the box's own key handling
// changes its text, whose change handler runs the search.
void typeKey(QChar letter) {
    QLineEdit* box = test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1");
    const auto key = static_cast<Qt::Key>(letter.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(letter));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

// Empties the query box as a person would, all selected and deleted, and lets it settle.
void emptyQueryBox() {
    QLineEdit* box = test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1");
    box->selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    repaintLookupWindow();
    runUntilIdle();
}

// The outcome on screen: the three controls that show it paint, and whatever the change posted
// or deferred (layouts, update requests, the list's batched layout) is handled until the event
// queue is idle.
void settle() {
    repaintLookupWindow();
    runUntilIdle();
}

// One keystroke as the user waits for it: the query's last letter typed, after the ones before
// it (typed untimed, from an empty box), until the result list, the meaning view and the
// meaning box have painted.
// Each iteration types `query` from an empty box, timing only its last letter, until painted.
void timeLastKey(benchmark::State& state, const QString& query) {
    using Clock = std::chrono::steady_clock;
    const int paintsBefore = gPaints;
    for (auto _ : state) {
        state.PauseTiming();
        emptyQueryBox();
        for (qsizetype i = 0; i + 1 < query.size(); ++i) typeKey(query[i]);
        settle();
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        typeKey(query.back());
        settle();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // At least two paints of the result list per iteration: the untimed ones and the timed one.
    if (gPaints - paintsBefore < 2 * static_cast<int>(state.iterations())) {
        fail("the result list did not paint on every iteration");
    }
}

void BM_TypeQuery(benchmark::State& state, const QString& query) {
    timeLastKey(state, query);
    const QString typed =
        test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->text();
    if (typed != query) fail("the keys typed another query", typed.toStdString());
    const QAbstractItemModel* model =
        test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")->model();
    const int rows = model->rowCount();
    if (rows == 0) fail("no results for the query", query.toStdString());
    const QString first = model->index(0, 0).data().toString();
    if (!first.startsWith(query, Qt::CaseInsensitive)) {
        fail("the first result does not begin with the query", first.toStdString());
    }
    state.counters["results"] = rows;
}

// A keystroke that finds nothing, until the empty result list has painted its suggestions: a
// letter swapped with its neighbour in an entry of the generated pair.
constexpr const char* kMissedQuery = "rseaeieae";

void BM_TypeMissedQuery(benchmark::State& state) {
    timeLastKey(state, QString::fromLatin1(kMissedQuery));
    const auto* list = test_support::control<QListView>(test_support::lookupWindow(), "ListBox1");
    if (list->model()->rowCount() != 0) fail("the missed query found results");
    if (!list->accessibleDescription().startsWith("Bunu mu demek istediniz?")) {
        fail("no suggestions for the missed query", list->accessibleDescription().toStdString());
    }
}

// A direction button's whole answer as the user meets it after the program starts: the lookup
// window hidden, then from the click on "İngilizce - Elfçe" (the window shown, the pair read into
// memory the last load gave back) to the results of a typed "a" painted.
void BM_ClickToResults(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        test_support::lookupWindow()->close();
        QCoreApplication::processEvents();
        if (test_support::lookupWindow()->isVisible()) fail("the lookup window did not hide");
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
        QCoreApplication::processEvents();
        typeKey(QLatin1Char('a'));
        settle();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (!test_support::lookupWindow()->isVisible()) fail("the lookup window did not show");
    if (test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")
            ->model()
            ->rowCount() == 0)
        fail("no results after the click");
}

// The rows of the ratio table; c is -1 when BM_ReadFiles did not run.
void printRatios(const bench::RatioReporter& reporter, double c) {
    for (const char* name : {"BM_TypeQuery/a", "BM_TypeQuery/abc", "BM_TypeQuery/hugeLine"}) {
        reporter.printRatio(name, c, -1);
    }
    reporter.printRatio("BM_TypeMissedQuery", c, -1, "(goal: no more than BM_TypeQuery/a)");
    reporter.printRatio("BM_ClickToResults", c, -1);
}

}  // namespace

int main(int argc, char** argv) {
    bench::initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    TempDir dir;  // the windows' folder while the benchmarks run; removed on the way out
    gDirectory = dir.path();
    const std::string wordBytes = generateFiles(dir);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    {
        QApplication application(argc, argv);
        test_support::setErrorSink(
            [](const QString& text) { fail("error box", text.toStdString()); });
        qtface::setUpApplication();
        test_support::createForms(dir.path().string());
        test_support::mainWindow()->show();
        QCoreApplication::processEvents();

        test_support::control<QPushButton>(test_support::mainWindow(), "Button1")
            ->click();  // English to Elvish: shows the lookup window, loads the pair
        QCoreApplication::processEvents();
        if (!test_support::lookupWindow()->isVisible()) fail("the lookup window did not open");
        EventCounter events;
        application.installEventFilter(&events);
        PaintCounter counter;
        test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")
            ->viewport()
            ->installEventFilter(&counter);

        using benchmark::kMicrosecond;
        const lookup::Direction& english = lookup::kDirections[0];
        bench::registerFileRead({(dir.path() / english.wordFile).string(),
                                 (dir.path() / english.meaningFile).string()});
        bench::registerReference(wordBytes);
        const std::pair<const char*, const char*> queries[] = {
            {"a", "a"}, {"abc", "abc"}, {"hugeLine", kHugeQuery}};
        for (const auto& [name, query] : queries) {
            benchmark::RegisterBenchmark((std::string("BM_TypeQuery/") + name).c_str(),
                                         BM_TypeQuery, QString::fromLatin1(query))
                ->UseManualTime()
                ->Unit(kMicrosecond);
        }

        benchmark::RegisterBenchmark("BM_TypeMissedQuery", BM_TypeMissedQuery)
            ->UseManualTime()
            ->Unit(kMicrosecond);

        benchmark::RegisterBenchmark("BM_ClickToResults", BM_ClickToResults)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);

        bench::runWithRatios(printRatios);

        test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")
            ->viewport()
            ->removeEventFilter(&counter);
        application.removeEventFilter(&events);
        test_support::destroyForms();
        test_support::setErrorSink(nullptr);
    }
    gDirectory.clear();
    return 0;
}
