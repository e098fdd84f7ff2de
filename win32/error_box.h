#pragma once

#include <windows.h>

#include <string>

// The error box: the modal message box that reports a failure.
namespace win32face {

class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    // Shows `text` (UTF-8, as the windows' guard made it) in the modal error box captioned
    // "Marudin", owned by `owner` (nullptr before any window exists); the focus goes back to where
    // it was once the box is closed.
    virtual void show(const std::string& text, HWND owner) const;
};

// A box captioned "Marudin" with a message that is no failure, such as the help text.
void showMessage(const std::string& text, bool failure);

}  // namespace win32face
