#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The error box: the modal message box that reports a failure.
namespace win32face {

// Shows `text` (UTF-8, as the windows' guard made it) in the modal error box captioned
// "Marudin", owned by `owner` (nullptr before any window exists); the focus goes back to where
// it was once the box is closed. Or hands text and owner to the sink set by setErrorSink.
void showError(const std::string& text, HWND owner = nullptr);

// Tests read the error box's text instead of facing a modal box; an empty sink restores it.
void setErrorSink(std::function<void(const std::string& text, HWND owner)> sink);

// A box captioned "Marudin" with a message that is no failure, such as the help text.
void showMessage(const std::string& text, bool failure);

}  // namespace win32face
