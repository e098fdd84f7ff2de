#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/faces.h"
#include "win32/error_box.h"

// The program on Win32: the toolkit that draws its windows, and the message loop.
namespace win32face {

// Makes the faces, with `errorBox` for their failures (a test hands in one that records).
class Toolkit : public forms::Toolkit {
public:
    // Loads the common controls the windows are made of.
    explicit Toolkit(const ErrorBox& errorBox = messageBox());
    std::unique_ptr<forms::MainWindowFace> mainWindowFace(
        forms::MainWindowEvents& events) const override;
    std::unique_ptr<forms::LookupWindowFace> lookupWindowFace(
        forms::LookupWindowEvents& events) const override;
    void reportFailure(const std::string& text) const override;

    // The error box the program shows.
    static const ErrorBox& messageBox();

private:
    const ErrorBox& errorBox_;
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
