/*
 * Builds the program's windows behind the toolkit interface and pumps their messages. Each window
 * made keeps the toolkit's error box by reference, so that box must outlive them all. Both message
 * runners pass a message through dialogKey first, and only one it declines is translated and
 * dispatched.
 */
#include "win32/application.h"

#include <commctrl.h>

#include "platform/files/folders.h"
#include "platform/system/build_info.h"
#include "win32/lookup_window.h"
#include "win32/main_window.h"
#include "win32/window.h"

namespace win32face {

Toolkit::Toolkit(const ErrorBox& errorBox) : errorBox_(errorBox) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&controls);
}

std::unique_ptr<forms::MainWindowFace> Toolkit::mainWindowFace(
    forms::MainWindowEvents& events) const {
    return std::make_unique<MainWindow>(events, errorBox_);
}

std::unique_ptr<forms::LookupWindowFace> Toolkit::lookupWindowFace(
    forms::LookupWindowEvents& events) const {
    return std::make_unique<LookupWindow>(events, errorBox_);
}

void Toolkit::reportFailure(const std::string& text) const {
    errorBox_.show(text, nullptr);
}

const ErrorBox& Toolkit::messageBox() {
    // Built on the first call and kept until the program exits, so the references that toolkits
    // and windows hold stay valid.
    static const ErrorBox box;
    return box;
}

bool dialogKey(MSG& message) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        wchar_t className[16] = {};
        ::GetClassNameW(message.hwnd, className, 16);
        if (lstrcmpiW(className, L"Button") == 0) {
            ::SendMessageW(message.hwnd, BM_CLICK, 0, 0);
            return true;
        }
    }
    // A message with no window has no root, so it is left to the caller.
    const HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    return root != nullptr && ::IsDialogMessageW(root, &message);
}

namespace {

void handle(MSG& message) {
    if (dialogKey(message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

}  // namespace

int runMessageLoop() {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) handle(message);
    // WM_QUIT carries the status given to PostQuitMessage; closing the main window gives 0.
    return static_cast<int>(message.wParam);
}

void runWaitingMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT) handle(message);
    }
}

}  // namespace win32face
