#include <windows.h>
// shellapi.h needs windows.h before it.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "platform/system/console.h"
#include "platform/system/windows/windows_text.h"

namespace platform {
namespace {

UINT previousOutputPage = 0;
UINT previousInputPage = 0;

// The console keeps its code page after the program ends, so the one found is put back.
void restoreCodePages() {
    if (previousOutputPage != 0) ::SetConsoleOutputCP(previousOutputPage);
    if (previousInputPage != 0) ::SetConsoleCP(previousInputPage);
}

}  // namespace

// The narrow arguments are in the ANSI code page, which cannot hold every name; the UTF-16
// command line can.
std::vector<std::string> programArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        if (argc < 1) return {};
        return std::vector<std::string>(argv + 1, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(windows::toUtf8(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void prepareStandardStreams() {
    // Text mode would turn "\n" into "\r\n" on the way out and back on the way in; the output
    // must be the same bytes as on any other system, and --raw must pass bytes unchanged.
    for (FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
    // A console decodes what is written to it by its code page: make that UTF-8 while the
    // program runs. Pipes and files get the bytes as they are.
    const UINT outputPage = ::GetConsoleOutputCP();
    const UINT inputPage = ::GetConsoleCP();
    if (outputPage != 0 && outputPage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        previousOutputPage = outputPage;
    if (inputPage != 0 && inputPage != CP_UTF8 && ::SetConsoleCP(CP_UTF8))
        previousInputPage = inputPage;
    if (previousOutputPage != 0 || previousInputPage != 0) std::atexit(restoreCodePages);
}

}  // namespace platform
