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
    void show(const std::string& text, HWND owner) const;

protected:
    // The box itself, until the user closes it; closing it makes its owner the active window.
    virtual void present(const std::string& text, HWND owner) const;
};

}  // namespace win32face
