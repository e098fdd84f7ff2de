#include "win32/error_box.h"

#include "win32/window.h"

namespace win32face {

void ErrorBox::show(const std::string& text, HWND owner) const {
    const HWND focus = ::GetFocus();
    ::MessageBoxW(owner, wide(text).c_str(), L"Marudin", MB_ICONSTOP | MB_OK);
    if (focus != nullptr && ::IsWindow(focus) && ::IsWindowVisible(focus)) ::SetFocus(focus);
}

void showMessage(const std::string& text, bool failure) {
    ::MessageBoxW(nullptr, wide(text).c_str(), L"Marudin",
                  MB_OK | (failure ? MB_ICONSTOP : MB_ICONINFORMATION));
}

}  // namespace win32face
