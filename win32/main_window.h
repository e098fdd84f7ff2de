#pragma once

#include <windows.h>

#include "forms/faces.h"
#include "win32/error_box.h"
#include "win32/window.h"

// The main window drawn with Win32's standard controls: the picture painted by the window
// itself under its transparent labels, and the direction buttons' clicks passed on to the
// window.
namespace win32face {

class MainWindow : public Window, public forms::MainWindowFace {
public:
    MainWindow(forms::MainWindowEvents& events, const ErrorBox& errorBox);
    ~MainWindow() override;

    position::Rect frame() const override { return frameRect(); }
    std::vector<position::Rect> screens() const override { return screenAreas(); }
    void moveTo(int left, int top) override { moveFrameTo(left, top); }
    void show() override;
    void reportFailure(const std::string& text) override;
    void coverClientWithPicture() override;
    void showPicture(platform::Raster picture) override;
    void setBanner(const std::string& text) override;

private:
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void laidOut() override;
    void paint();

    forms::MainWindowEvents& events_;
    const ErrorBox& errorBox_;
    HWND label1_;  // banner
    HWND button1_;
    forms::ControlDesign image1_;  // the picture's area, in design pixels
    platform::Raster picture_;
};

}  // namespace win32face
