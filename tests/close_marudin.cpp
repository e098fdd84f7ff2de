#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/system/windows/windows_text.h"

// Closes a running marudin.exe as the user would, and waits for the program to end: the release
// files' check starts the program and ends it so.
//   close_marudin          closes its main window with the close box
//   close_marudin --box    prints the text of its box ("Marudin", the help, version or a wrong
//                          argument) and presses OK
// Exit status 0 when it ended, 1 when no such window came within a minute, 2 when the program
// did not end within half a minute of its window's closing.
namespace {

HWND waitForWindow(const wchar_t* className) {
    for (int waited = 0; waited < 600; ++waited) {
        const HWND window = ::FindWindowW(className, L"Marudin");
        if (window != nullptr && ::IsWindowVisible(window)) return window;
        ::Sleep(100);
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const bool box = argc > 1 && std::string(argv[1]) == "--box";
    // A message box is a dialog of the system's dialog class.
    const HWND window = waitForWindow(box ? L"#32770" : L"MarudinMain");
    if (window == nullptr) {
        std::fputs("close_marudin: no Marudin window\n", stderr);
        return 1;
    }
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (box) {
        // The box's text is its static control, 0xFFFF.
        wchar_t text[4096] = {};
        ::GetDlgItemTextW(window, 0xFFFF, text, 4096);
        std::fputs((platform::windows::toUtf8(text) + "\n").c_str(), stdout);
        std::fflush(stdout);
        ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    } else {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
    const bool ended = process == nullptr || ::WaitForSingleObject(process, 30000) == WAIT_OBJECT_0;
    if (process != nullptr) ::CloseHandle(process);
    if (!ended) std::fputs("close_marudin: Marudin did not end\n", stderr);
    return ended ? 0 : 2;
}
