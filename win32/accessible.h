#pragma once

#include <windows.h>

// What a screen reader says of a control beyond its name, which it takes from the heading just
// before the control.
namespace win32face {

// Gives `control` the description `utf8` for screen readers, through the system's annotation of
// its accessible object. Where the system offers no such service, the control goes without.
void describe(HWND control, const char* utf8);

}  // namespace win32face
