#include "win32/main_window.h"

#include <utility>

#include "forms/layout.h"
#include "lookup/direction.h"
#include "platform/text/cp1254.h"
#include "win32/error_box.h"

namespace win32face {

namespace {

constexpr int kButton1 = 1;
constexpr int kButton2 = 2;

}  // namespace

MainWindow::MainWindow(TForm1& window) : window_(window), image1_(forms::kMainControls[0]) {
    createWindow(L"MarudinMain", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                 L"Marudin", forms::kMainDesign);
    label1_ = addControl(L"STATIC", "Label1", SS_LEFT | SS_NOPREFIX, 0, -1, L"wwwwwwwwwwwwwwwwww");
    label2_ = addControl(L"STATIC", "Label2", SS_LEFT | SS_NOPREFIX, 0, -1,
                         L"Elf S\u00f6zl\u00fc\u011f\u00fc");
    button1_ = addControl(L"BUTTON", "Button1", BS_PUSHBUTTON | WS_TABSTOP, 0, kButton1,
                          wide(platform::cp1254::toUtf8(lookup::kDirections[0].button)).c_str());
    button2_ = addControl(L"BUTTON", "Button2", BS_PUSHBUTTON | WS_TABSTOP, 0, kButton2,
                          wide(platform::cp1254::toUtf8(lookup::kDirections[1].button)).c_str());
    makeFonts();
    layout();
}

MainWindow::~MainWindow() {
    if (hwnd_ != nullptr) {
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }
    deleteFonts();
}

void MainWindow::deleteFonts() {
    for (HFONT font : {windowFont_, bannerFont_, creditFont_}) {
        if (font != nullptr) ::DeleteObject(font);
    }
}

void MainWindow::makeFonts() {
    const HFONT old[] = {windowFont_, bannerFont_, creditFont_};
    windowFont_ = makeFont(L"MS Sans Serif", -11, dpi());
    bannerFont_ = makeFont(L"Tolkien", -27, dpi(), true, true);
    creditFont_ = makeFont(L"Ringbearer", -20, dpi(), true);
    ::SendMessageW(label1_, WM_SETFONT, reinterpret_cast<WPARAM>(bannerFont_), TRUE);
    ::SendMessageW(label2_, WM_SETFONT, reinterpret_cast<WPARAM>(creditFont_), TRUE);
    for (HWND button : {button1_, button2_}) {
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), TRUE);
    }
    for (HFONT font : old) {
        if (font != nullptr) ::DeleteObject(font);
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
    showError(text, hwnd_);
}

void MainWindow::coverClientWithPicture() {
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
    if (!picture_.pixels.empty()) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture_.width;
        info.bmiHeader.biHeight = -picture_.height;  // top row first
        info.bmiHeader.biPlanes = 1;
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
        case WM_CTLCOLORSTATIC: {
            // The labels stand on the picture: only their text is drawn.
            const HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(
                dc, reinterpret_cast<HWND>(lParam) == label1_ ? RGB(255, 255, 255) : RGB(0, 0, 0));
            result = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
            return true;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED &&
                (LOWORD(wParam) == kButton1 || LOWORD(wParam) == kButton2)) {
                window_.buttonClicked(LOWORD(wParam));
                return true;
            }
            return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL;
        case WM_CLOSE:
            // A position that cannot be saved is reported, but never keeps the program from ending.
            window_.closing();
            ::ShowWindow(hwnd_, SW_HIDE);
            ::PostQuitMessage(0);
            return true;
        default:
            return false;
    }
}

}  // namespace win32face
