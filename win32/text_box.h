#pragma once

#include <string>

// The box for what marudin prints on a terminal elsewhere (the help, the version, a wrong
// argument): the text as laid out for a terminal, in a fixed-width font, so that its columns
// stay lined up, with an OK button.
namespace win32face {

// Shows `text` (UTF-8, lines ended by "\n") until the user closes the box; `failure` gives it
// the error icon rather than the information one.
void showTerminalText(const std::string& text, bool failure);

}  // namespace win32face
