#include <windows.h>
// commctrl.h needs windows.h before it.
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/generated_pair.h"
#include "bench/reference_pass.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/application.h"
#include "lookup/dictionary.h"
#include "lookup/search.h"
#include "platform/text/cp1254.h"
#include "test_support/bitmap_file.h"
#include "test_support/temp_dir.h"
#include "win32/application.h"
#include "win32/error_box.h"
#include "win32/lookup_window.h"
#include "win32/main_window.h"

// How long the Win32 windows take, as ratios to the yardstick R measured in the same run: one
// memchr pass over the million-line word file, the least any reading of it can cost. Typing
// goes from the query box's new text to both lists and the meaning box drawn; a direction click
// from the click to the first query's results drawn. Not a test: bench/windows_click.sh runs it
// under Wine beside the Qt windows' click, or run it on Windows. Under Wine it needs a window
// manager on the display: without one, Wine waits two seconds for each window it hides.
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The process's CPU time, user and system, in milliseconds.
double cpuMilliseconds() {
    FILETIME created{}, ended{}, system{}, user{};
    ::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &system, &user);
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               10000.0;
    };
    return ms(system) + ms(user);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    TempDir dir;
    const bench::GeneratedPair pair = bench::generatePair(bench::kPairLines, bench::kPairSeed);
    bench::writePair(pair, dir.path());
    dir.write("fn0001.bmp", makeBitmap(398, 146));

    std::vector<double> passes;
    size_t lines = 0;
    for (int i = 0; i < 21; ++i) {
        const Clock::time_point start = Clock::now();
        lines += bench::countLineFeeds(pair.words.data(), pair.words.data() + pair.words.size());
        passes.push_back(millisecondsSince(start));
    }
    const double r = median(passes);
    std::printf("R (memchr pass over the %zu-line word file, median of 21): %.3f ms\n", lines / 21,
                r);

    // The library's own part of the same steps, without any window: the pair's load, and the
    // searches the typing below runs.
    lookup::Dictionary dictionary;
    std::vector<double> bareLoads;
    for (int i = 0; i < 5; ++i) {
        const Clock::time_point start = Clock::now();
        dictionary.load(lookup::kDirections[0], dir.path().string());
        bareLoads.push_back(millisecondsSince(start));
    }
    std::vector<double> bareSearches;
    for (size_t at = 0, n = 0; n < 40; ++n) {
        at = pair.words.find("\r\n", at + pair.words.size() / 41) + 2;
        const std::string word = pair.words.substr(at, pair.words.find("\r\n", at) - at);
        for (size_t length = 1; length <= word.size(); ++length) {
            const Clock::time_point start = Clock::now();
            lookup::search(dictionary, std::string_view(word).substr(0, length));
            bareSearches.push_back(millisecondsSince(start));
        }
    }

    // Failures are counted and printed instead of shown.
    class CountingErrorBox : public win32face::ErrorBox {
    public:
        mutable int count = 0;

    protected:
        void present(const std::string& text, HWND) const override {
            ++count;
            std::printf("failure: %s\n", text.c_str());
        }
    } errorBox;
    int& failures = errorBox.count;
    const win32face::Toolkit toolkit(errorBox);
    const forms::Windows windows(dir.path().string(), toolkit);
    Form1->face().show();
    win32face::runWaitingMessages();
    const HWND button1 = dynamic_cast<win32face::MainWindow&>(Form1->face()).control("Button1");
    auto& lookup = dynamic_cast<win32face::LookupWindow&>(Form2->face());
    const HWND edit1 = lookup.control("Edit1");
    std::vector<double> drawing;  // the part of each key spent drawing
    const auto typeAndDraw = [&](const std::wstring& query) {
        ::SendMessageW(edit1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(query.c_str()));
        const Clock::time_point start = Clock::now();
        ::RedrawWindow(lookup.handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        drawing.push_back(millisecondsSince(start));
    };

    std::vector<double> clicks;
    std::vector<double> loads;  // the click's own part: the window shown and the pair loaded
    const double clicksCpuStart = cpuMilliseconds();
    for (int i = 0; i < 5; ++i) {
        const Clock::time_point start = Clock::now();
        ::SendMessageW(button1, BM_CLICK, 0, 0);
        win32face::runWaitingMessages();
        loads.push_back(millisecondsSince(start));
        typeAndDraw(L"s");
        clicks.push_back(millisecondsSince(start));
    }
    const double clickCpu = (cpuMilliseconds() - clicksCpuStart) / 5;
    drawing.clear();

    // Words of the pair typed letter by letter, each from an empty box, and taken back again.
    std::vector<double> keys;
    for (size_t at = 0, n = 0; n < 40; ++n) {
        at = pair.words.find("\r\n", at + pair.words.size() / 41) + 2;
        const std::wstring word = win32face::wide(
            platform::cp1254::toUtf8(pair.words.substr(at, pair.words.find("\r\n", at) - at)));
        std::wstring query;
        for (wchar_t c : word) {
            query += c;
            const Clock::time_point start = Clock::now();
            typeAndDraw(query);
            keys.push_back(millisecondsSince(start));
        }
        while (!query.empty()) {
            query.pop_back();
            const Clock::time_point start = Clock::now();
            typeAndDraw(query);
            keys.push_back(millisecondsSince(start));
        }
    }
    const int results =
        static_cast<int>(::SendMessageW(lookup.control("ListBox1"), LVM_GETITEMCOUNT, 0, 0));
    std::printf("typing into the query box (median of %zu keys): %.3f R (goal <= 0.5 R)\n",
                keys.size(), median(keys) / r);
    std::printf("typing into the query box (slowest of %zu keys): %.3f R\n", keys.size(),
                *std::max_element(keys.begin(), keys.end()) / r);
    std::printf("typing, of which drawing (median): %.3f R\n", median(drawing) / r);
    std::printf("the search alone, no window (median of %zu): %.3f R\n", bareSearches.size(),
                median(bareSearches) / r);
    std::printf("direction click to results (median of %zu): %.3f R (goal <= 8 R)\n", clicks.size(),
                median(clicks) / r);
    std::printf("direction click to results: %.1f ms wall (median), %.1f ms CPU (mean)\n",
                median(clicks), clickCpu);
    std::printf("direction click, of which the click itself (median): %.3f R\n", median(loads) / r);
    std::printf("the pair's load alone, no window (median of %zu): %.3f R\n", bareLoads.size(),
                median(bareLoads) / r);
    std::printf("(%d rows listed for the empty query at the end, %d failures)\n", results,
                failures);
    return failures == 0 ? 0 : 1;
}
