#include <QApplication>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Unit1.h"
#include "forms/application.h"
#include "forms/command_line.h"
#include "forms/start.h"
#include "platform/files/folders.h"
#include "platform/system/build_info.h"
#include "platform/system/console.h"
#include "platform/system/errors.h"
#include "qt/application.h"
#include "qt/error_box.h"

int main(int argc, char* argv[]) {
    // The arguments are read before the toolkit starts, so that --help and --version and a
    // wrong argument need no display.
    const std::vector<std::string> given = platform::programArguments(argc, argv);
    const std::vector<std::string_view> arguments(given.begin(), given.end());
    forms::CommandLine commandLine;
    try {
        commandLine = forms::parseCommandLine(arguments);
    } catch (const forms::UsageError& e) {
        std::cerr << "marudin: " << e.what() << '\n' << forms::kUsage << '\n';
        return 2;
    }
    if (commandLine.help) {
        std::cout << forms::helpText(platform::userFolderForHelp(platform::userEnvironment()));
        return 0;
    }
    if (commandLine.version) {
        std::cout << "marudin " << platform::build::kVersion << '\n';
        return 0;
    }
    if (!commandLine.folder.empty()) {
        try {
            platform::checkFolder(commandLine.folder);
        } catch (const platform::Exception& e) {
            std::cerr << "marudin: " << platform::shownText(e.message()) << '\n';
            return 2;
        }
    }

    QApplication application(argc, argv);
    qtface::setUpApplication();
    const std::optional<std::string> folder =
        forms::startFolder(commandLine, platform::installedDataFolders(),
                           [](const std::string& text) { qtface::showError(text); });
    if (!folder) return 1;
    const qtface::Toolkit toolkit;
    const forms::Windows windows(*folder, toolkit);
    Form1->face().show();
    QApplication::exec();
    return 0;
}
