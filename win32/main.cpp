#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "forms/Unit1.h"
#include "forms/application.h"
#include "forms/command_line.h"
#include "forms/guard.h"
#include "forms/start.h"
#include "platform/files/folders.h"
#include "platform/system/build_info.h"
#include "platform/system/console.h"
#include "platform/system/errors.h"
#include "win32/application.h"
#include "win32/error_box.h"

// A program with no console: what marudin prints on Linux (help, the version, a wrong
// argument) shows in a box instead, with the same exit statuses.
int main(int argc, char* argv[]) {
    const std::vector<std::string> given = platform::programArguments(argc, argv);
    const std::vector<std::string_view> arguments(given.begin(), given.end());
    forms::CommandLine commandLine;
    try {
        commandLine = forms::parseCommandLine(arguments);
    } catch (const forms::UsageError& e) {
        win32face::showMessage(std::string("marudin: ") + e.what() + "\n" + forms::kUsage, true);
        return 2;
    }
    if (commandLine.help) {
        win32face::showMessage(
            forms::helpText(platform::userFolderForHelp(platform::userEnvironment())), false);
        return 0;
    }
    if (commandLine.version) {
        win32face::showMessage(std::string("marudin ") + platform::build::kVersion, false);
        return 0;
    }
    if (!commandLine.folder.empty()) {
        bool folderFound = true;
        forms::guarded(
            [&](const std::string& text) {
                folderFound = false;
                win32face::showMessage("marudin: " + text, true);
            },
            [&] { platform::checkFolder(commandLine.folder); });
        if (!folderFound) return 2;
    }

    const win32face::Toolkit toolkit;
    const std::optional<std::string> folder =
        forms::startFolder(commandLine, platform::installedDataFolders(),
                           [](const std::string& text) { win32face::showError(text); });
    if (!folder) return 1;
    const forms::Windows windows(*folder, toolkit);
    Form1->face().show();
    return win32face::runMessageLoop();
}
