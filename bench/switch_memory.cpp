// The window program's resident memory after a switch: the English to Elvish pair loaded from a
// folder with a ten-million-line pair, then from the sample folder, against a fresh process that
// loads only the sample pair. Prints both and their difference; the difference should stay
// within 10 MB, since a replaced pair gives its memory back.
//
//     switch_memory SAMPLE_FOLDER
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/generated_pair.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/application.h"
#include "platform/text/cp1254.h"
#include "qt/error_box.h"
#include "qt/text.h"
#include "test_support/controls.h"
#include "test_support/held_windows.h"
#include "test_support/temp_dir.h"

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// The windows keep reading one folder, `link`: pointed at `folder`, it makes the click on
// "İngilizce - Elfçe" replace the pair the same windows hold with that folder's; then `query`
// (Windows-1254 bytes) is typed.
void loadFrom(const std::filesystem::path& link, const std::filesystem::path& folder,
              std::string_view query) {
    std::filesystem::remove(link);
    std::filesystem::create_directory_symlink(folder, link);
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")
        ->setText(qtface::toQString(platform::cp1254::toUtf8(query)));
    QCoreApplication::processEvents();
}

// The last line of a text whose lines each end in CR LF.
std::string lastLine(const std::string& text) {
    const size_t end = text.size() - 2;
    const size_t before = text.rfind("\r\n", end - 1);
    const size_t start = before == std::string::npos ? 0 : before + 2;
    return text.substr(start, end - start);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: switch_memory SAMPLE_FOLDER [--sample-only]\n");
        return 2;
    }
    const std::filesystem::path sample = std::filesystem::absolute(argv[1]);
    const bool sampleOnly = argc > 2 && std::string(argv[2]) == "--sample-only";
    TempDir work;  // the large pair and the windows' folder link, removed on the way out
    const std::filesystem::path large = work.path() / "large";
    const std::filesystem::path link = work.path() / "dictionary";
    // The large pair's last entry: looking it up splits the whole meaning file, so its line
    // starts are part of what the switch must give back.
    std::string lastEntry;
    if (!sampleOnly) {
        std::filesystem::create_directory(large);
        const bench::GeneratedPair pair = bench::generatePair(10'000'000, bench::kPairSeed);
        lastEntry = lastLine(pair.words);
        bench::writePair(pair, large);
        std::filesystem::copy_file(sample / "fn0001.bmp", large / "fn0001.bmp");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    test_support::setErrorSink([](const QString& text) {
        std::fprintf(stderr, "error box: %s\n", text.toUtf8().constData());
    });
    qtface::setUpApplication();
    std::filesystem::create_directory_symlink(sample, link);
    test_support::createForms(link.string());
    test_support::mainWindow()->show();
    QCoreApplication::processEvents();
    double largest = 0;
    if (!sampleOnly) {
        loadFrom(link, large, lastEntry);
        largest = residentMegabytes();
    }
    loadFrom(link, sample, "a");
    const double after = residentMegabytes();
    if (sampleOnly) {
        std::printf("%.1f\n", after);
    } else {
        const std::string self = std::filesystem::canonical("/proc/self/exe").string();
        const std::string command = self + " " + sample.string() + " --sample-only";
        FILE* child = ::popen(command.c_str(), "r");
        double alone = -1;
        if (child == nullptr || std::fscanf(child, "%lf", &alone) != 1) alone = -1;
        if (child != nullptr) ::pclose(child);
        std::printf("resident with the large pair:        %8.1f MB\n", largest);
        std::printf("after switching to the sample pair:  %8.1f MB\n", after);
        std::printf("a fresh process with the sample pair: %8.1f MB\n", alone);
        std::printf("difference:                           %8.1f MB (goal <= 10 MB)\n",
                    after - alone);
    }
    test_support::destroyForms();
    return 0;
}
