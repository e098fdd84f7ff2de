#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Unit1.h"
#include "forms/application.h"
#include "forms/command_line.h"
#include "forms/start.h"
#include "platform/files/folders.h"
#include "platform/system/console.h"
#include "qt/application.h"

int main(int argc, char* argv[]) {
    // The arguments are read before the toolkit starts, so that --help and --version and a
    // wrong argument need no display.
    const std::vector<std::string> given = platform::programArguments(argc, argv);
    const std::vector<std::string_view> arguments(given.begin(), given.end());
    const forms::Arguments read =
        forms::readArguments(arguments, [](const std::string& text, bool failure) {
            std::ostream& out = failure ? std::cerr : std::cout;
            out << text;
            if (!text.ends_with('\n')) out << '\n';
        });
    if (!read.commandLine) return read.status;

    QApplication application(argc, argv);
    qtface::setUpApplication();
    const qtface::Toolkit toolkit;
    const std::optional<std::string> folder =
        forms::startFolder(*read.commandLine, platform::installedDataFolders(),
                           [&toolkit](const std::string& text) { toolkit.reportFailure(text); });
    if (!folder) return 1;
    const forms::Windows windows(*folder, toolkit, [] {
        Form1->face().show();
        // Handed to the display now, not when the event loop starts. A click cannot come in
        // before the lookup window it would show is made.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QApplication::exec();
    return 0;
}
