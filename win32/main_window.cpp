/*
 * Runs the main window: paints a picture behind its controls and passes clicks and closing on to
 * the events object. A new picture is only stored and the window invalidated; paint() later draws
 * it into image1_, a rectangle in design units that is scaled to the dpi at each paint. Closing
 * hides the window and posts the quit message that ends the message loop, while the window itself
 * lives until the destructor.
 */
#include "win32/main_window.h"

#include <utility>

#include "forms/design.h"

namespace win32face {

MainWindow::MainWindow(forms::MainWindowEvents& events, const ErrorBox& errorBox)
    : events_(events), errorBox_(errorBox), image1_(forms::control(forms::kMainDesign, "Image1")) {
    createWindow(L"MarudinMain", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                 forms::kMainDesign);
    label1_ = control("Label1");
    button1_ = control("Button1");
    layout();
}

MainWindow::~MainWindow() {
    // DestroyWindow sends messages before it returns, so the user data is cleared first: the
    // window procedure then finds no pointer there to an object being destroyed.
    if (hwnd_ != nullptr) {
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }
}

void MainWindow::laidOut() {
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void MainWindow::show() {
    ::ShowWindow(hwnd_, SW_SHOW);
    ::SetFocus(button1_);
    ::UpdateWindow(hwnd_);
}

void MainWindow::reportFailure(const std::string& text) {
    errorBox_.show(text, hwnd_);
}

void MainWindow::coverClientWithPicture() {
    // The size stays in design units, so it needs no update when the dpi changes.
    image1_.width = forms::kMainDesign.clientWidth;
    image1_.height = forms::kMainDesign.clientHeight;
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void MainWindow::showPicture(platform::Raster picture) {
    picture_ = std::move(picture);
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void MainWindow::setBanner(const std::string& text) {
    ::SetWindowTextW(label1_, wide(text).c_str());
    // A transparent label leaves its old text behind unless the picture under it is drawn again.
    RECT area{};
    ::GetWindowRect(label1_, &area);
    ::MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&area), 2);
    ::RedrawWindow(hwnd_, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::paint() {
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(hwnd_, &paint);
    // Without a picture nothing is drawn, but BeginPaint and EndPaint still run: they validate the
    // area, and without them WM_PAINT would keep coming.
    if (!picture_.pixels.empty()) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture_.width;
        info.bmiHeader.biHeight = -picture_.height;  // top row first
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel each row is a whole number of DWORDs, so the rows need no padding.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        ::SetStretchBltMode(dc, COLORONCOLOR);
        ::StretchDIBits(dc, scaled(image1_.left, dpi()), scaled(image1_.top, dpi()),
                        scaled(image1_.width, dpi()), scaled(image1_.height, dpi()), 0, 0,
                        picture_.width, picture_.height, picture_.pixels.data(), &info,
                        DIB_RGB_COLORS, SRCCOPY);
    }
    ::EndPaint(hwnd_, &paint);
}

bool MainWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_PAINT:
            paint();
            return true;
        case WM_CTLCOLORSTATIC:
            return colourText(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                              result);
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == idOf("Button1")) {
                events_.buttonClicked(1);
                return true;
            }
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == idOf("Button2")) {
                events_.buttonClicked(2);
                return true;
            }
            // Enter and Escape can arrive from the dialog keys as these ids; they are taken here
            // and do nothing, so Escape does not close the window.
            return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL;
        case WM_CLOSE:
            // A position that cannot be saved is reported, but never keeps the program from ending.
            events_.closing();
            ::ShowWindow(hwnd_, SW_HIDE);
            ::PostQuitMessage(0);
            return true;
        default:
            return false;
    }
}

}  // namespace win32face
