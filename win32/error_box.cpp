#include "win32/error_box.h"

#include "win32/window.h"

namespace win32face {
namespace {

std::function<void(const std::string&, HWND)>& errorSink() {
    static std::function<void(const std::string&, HWND)> sink;
    return sink;
}

}  // namespace

void showError(const std::string& text, HWND owner) {
    if (errorSink()) {
        errorSink()(text, owner);
        return;
    }
    const HWND focus = ::GetFocus();
    ::MessageBoxW(owner, wide(text).c_str(), L"Marudin", MB_ICONSTOP | MB_OK);
    if (focus != nullptr && ::IsWindow(focus) && ::IsWindowVisible(focus)) ::SetFocus(focus);
}

void setErrorSink(std::function<void(const std::string& text, HWND owner)> sink) {
    errorSink() = std::move(sink);
}

void showMessage(const std::string& text, bool failure) {
    ::MessageBoxW(nullptr, wide(text).c_str(), L"Marudin",
                  MB_OK | (failure ? MB_ICONSTOP : MB_ICONINFORMATION));
}

}  // namespace win32face
