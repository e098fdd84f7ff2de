#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/faces.h"

// The program on Win32: the toolkit that draws its windows, and the message loop.
namespace win32face {

class Toolkit : public forms::Toolkit {
public:
    // Loads the common controls the windows are made of.
    Toolkit();
    std::unique_ptr<forms::MainWindowFace> mainWindowFace(TForm1& window) const override;
    std::unique_ptr<forms::LookupWindowFace> lookupWindowFace(TForm2& window) const override;
};

// What a dialog box does with a key before its control gets it: Tab moves through the tab
// stops, Enter presses the focused button, Escape reaches the window as IDCANCEL. True when the
// message was handled so.
bool dialogKey(MSG& message);

// Runs the messages until the main window closes; the exit status.
int runMessageLoop();

// Runs the messages already waiting, as the loop would, without waiting for more; a WM_QUIT
// among them is dropped. For the tests and the timing program, which drive the windows
// themselves.
void runWaitingMessages();

}  // namespace win32face
