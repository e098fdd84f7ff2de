#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "forms/Unit1.h"
#include "forms/application.h"
#include "forms/command_line.h"
#include "forms/start.h"
#include "platform/files/folders.h"
#include "platform/system/console.h"
#include "win32/application.h"
#include "win32/text_box.h"

// A program with no console: what marudin prints on Linux (help, the version, a wrong
// argument) shows in a box made for terminal text instead, with the same exit statuses.
int main(int argc, char* argv[]) {
    const std::vector<std::string> given = platform::programArguments(argc, argv);
    const std::vector<std::string_view> arguments(given.begin(), given.end());
    const forms::Arguments read = forms::readArguments(
        arguments,
        [](const std::string& text, bool failure) { win32face::showTerminalText(text, failure); });
    if (!read.commandLine) return read.status;

    const win32face::Toolkit toolkit;
    const std::optional<std::string> folder =
        forms::startFolder(*read.commandLine, platform::installedDataFolders(),
                           [&toolkit](const std::string& text) { toolkit.reportFailure(text); });
    if (!folder) return 1;
    const forms::Windows windows(*folder, toolkit, [] { Form1->face().show(); });
    return win32face::runMessageLoop();
}
