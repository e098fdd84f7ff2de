#pragma once

#include <windows.h>

#include "forms/Unit1.h"
#include "forms/faces.h"
#include "win32/window.h"

// The main window drawn with Win32's standard controls: the picture painted by the window
// itself under its transparent labels, and the direction buttons' clicks passed on to TForm1.
namespace win32face {

class MainWindow : public Window, public forms::MainWindowFace {
public:
    explicit MainWindow(TForm1& window);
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
    void makeFonts() override;
    void laidOut() override;
    void paint();
    void deleteFonts();

    TForm1& window_;
    HWND label1_;  // banner
    HWND label2_;  // credit line
    HWND button1_;
    HWND button2_;
    forms::ControlPlace image1_;  // the picture's area, in design pixels
    platform::Raster picture_;
    HFONT windowFont_ = nullptr;
    HFONT bannerFont_ = nullptr;
    HFONT creditFont_ = nullptr;
};

}  // namespace win32face
