#pragma once

#include <string>
#include <vector>

#include "forms/faces.h"
#include "qt/error_box.h"

// The program on Qt Widgets: the toolkit that draws its windows, and what it sets up.
namespace qtface {

class MainWindow;

// Makes the faces, with `errorBox` for their failures (a test hands in one that records). The
// lookup window it makes is connected to the main window it made before: keys typed into the
// main window while the lookup window is on its way go to the query box.
class Toolkit : public forms::Toolkit {
public:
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
    mutable MainWindow* mainWindow_ = nullptr;
};

// Sets the application title, which captions the error box, the windows' icon, the name of the
// desktop entry that starts the program, and the style that keeps its drawings.
void setUpApplication();

}  // namespace qtface
