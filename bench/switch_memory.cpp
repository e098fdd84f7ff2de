// The window program's resident memory after a switch: the English to Elvish pair loaded from a
// folder with a ten-million-line pair, then from the sample folder, against a fresh process that
// loads only the sample pair. Prints both and their difference; the difference should stay
// within 10 MB, since a replaced pair gives its memory back.
//
//     switch_memory SAMPLE_FOLDER
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/generated_pair.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/application.h"
#include "forms/error_box.h"
#include "test_support/controls.h"
#include "test_support/temp_dir.h"
#include "test_support/windows.h"

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// Clicks "İngilizce - Elfçe" with `folder` as the working folder, the way the program reads it.
void loadFrom(const std::filesystem::path& folder) {
    std::filesystem::current_path(folder);
    test_support::control<QPushButton>(Form1, "Button1")->click();
    test_support::control<QLineEdit>(Form2, "Edit1")->setText(QStringLiteral("a"));
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: switch_memory SAMPLE_FOLDER [--sample-only]\n");
        return 2;
    }
    const std::filesystem::path sample = std::filesystem::absolute(argv[1]);
    const bool sampleOnly = argc > 2 && std::string(argv[2]) == "--sample-only";
    TempDir big;  // the working folder of the large pair, removed on the way out
    if (!sampleOnly) {
        bench::writePair(bench::generatePair(10'000'000, bench::kPairSeed));
        std::filesystem::copy_file(sample / "fn0001.bmp", big.path() / "fn0001.bmp");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    forms::setErrorSink([](const QString& text) {
        std::fprintf(stderr, "error box: %s\n", text.toUtf8().constData());
    });
    forms::setUpApplication();
    std::filesystem::current_path(sample);
    test_support::createForms();
    Form1->show();
    QCoreApplication::processEvents();
    double largest = 0;
    if (!sampleOnly) {
        loadFrom(big.path());
        largest = residentMegabytes();
    }
    loadFrom(sample);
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
    std::filesystem::current_path(sample);
    return 0;
}
