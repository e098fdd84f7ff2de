/*
 * Starts the program: settles the arguments, then the toolkit, the folder and the two windows, and
 * runs the event loop until it ends. Help and version exit with 0, a wrong argument or FOLDER with
 * 2, and a start that gets no folder with 1.
 */
#include <QApplication>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Unit1.h"
#include "forms/application.h"
#include "forms/command_line.h"
#include "platform/build_info.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/folders.h"

int main(int argc, char* argv[]) {
    // The arguments are read before the toolkit starts, so that --help and --version and a
    // wrong argument need no display.
    const std::vector<std::string> given = platform::programArguments(argc, argv);
    // These views point into `given`, which must stay alive and unchanged while they are used.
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

    // Qt needs its application object before any widget. Declared before `windows`, it is also
    // destroyed after them.
    QApplication application(argc, argv);
    forms::setUpApplication();
    const std::optional<std::string> folder =
        forms::startFolder(commandLine, forms::installedDataFolders());
    if (!folder) return 1;
    // Form1 names the main window only while this object lives, so it must stay in scope until
    // exec returns.
    const forms::Windows windows(*folder);
    Form1->show();
    QApplication::exec();
    return 0;
}
