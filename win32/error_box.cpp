/*
 * Shows a failure in a modal box, then puts the keyboard focus back.
 */
#include "win32/error_box.h"

#include "forms/design.h"
#include "win32/window.h"

namespace win32face {

void ErrorBox::show(const std::string& text, HWND owner) const {
    const HWND focus = ::GetFocus();
    present(text, owner);
    // The focused window may have been destroyed or hidden while the box ran its own messages.
    if (focus != nullptr && ::IsWindow(focus) && ::IsWindowVisible(focus)) ::SetFocus(focus);
}

void ErrorBox::present(const std::string& text, HWND owner) const {
    ::MessageBoxW(owner, wide(text).c_str(), wide(forms::kApplicationTitle).c_str(),
                  MB_ICONSTOP | MB_OK);
}

}  // namespace win32face
