#include "win32/application.h"

#include <commctrl.h>

#include "platform/files/folders.h"
#include "platform/system/build_info.h"
#include "win32/lookup_window.h"
#include "win32/main_window.h"
#include "win32/window.h"

namespace win32face {

Toolkit::Toolkit() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&controls);
}

std::unique_ptr<forms::MainWindowFace> Toolkit::mainWindowFace(TForm1& window) const {
    return std::make_unique<MainWindow>(window);
}

std::unique_ptr<forms::LookupWindowFace> Toolkit::lookupWindowFace(TForm2& window) const {
    return std::make_unique<LookupWindow>(window);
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
    return static_cast<int>(message.wParam);
}

void runWaitingMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT) handle(message);
    }
}

}  // namespace win32face
