#include <windows.h>

#include <cstdio>

// Closes a running marudin.exe as the user would, with its main window's close box, and waits
// for the program to end: the installer's check starts the installed program and ends it so.
// Exit status 0 when it ended, 1 when no main window came within a minute, 2 when the program
// did not end within half a minute of its window's closing.
int main() {
    HWND window = nullptr;
    for (int waited = 0; waited < 600 && window == nullptr; ++waited) {
        window = ::FindWindowW(L"MarudinMain", L"Marudin");
        if (window == nullptr || !::IsWindowVisible(window)) {
            window = nullptr;
            ::Sleep(100);
        }
    }
    if (window == nullptr) {
        std::fputs("close_marudin: no Marudin window\n", stderr);
        return 1;
    }
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    const bool ended = process == nullptr || ::WaitForSingleObject(process, 30000) == WAIT_OBJECT_0;
    if (process != nullptr) ::CloseHandle(process);
    if (!ended) std::fputs("close_marudin: Marudin did not end\n", stderr);
    return ended ? 0 : 2;
}
