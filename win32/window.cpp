/*
 * Turns a table of design data into a real window with its controls, and keeps both fitted to the
 * monitor's scale. createWindow passes the object through CreateWindowExW to procedure, which ties
 * it to the window handle; from then on messages go through dispatch, which deals with activation
 * and scale changes before offering the rest to onMessage. Controls are made without a size and
 * get one from layout, which needs the current scale and the fonts of makeFonts, because buttons
 * are measured by their captions. The frame functions work in the coordinates of the frame as the
 * user sees it, not those of the window rectangle.
 */
#include "win32/window.h"

#include <commctrl.h>
#include <dwmapi.h>

#include <algorithm>
#include <cstring>

#include "platform/system/windows/windows_text.h"
#include "win32/accessible.h"

namespace win32face {

namespace {

// Calls of Windows 10 (1607) and later, looked up so that the program still starts on Windows 8,
// where every window is at 96 dots an inch.
using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// Gives nullptr where this Windows lacks the function, so callers must test the result before
// calling it.
template <typename Call>
Call user32Call(const char* name) {
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    // The step through `void (*)()` is the generic function pointer that GCC lets be cast to
    // another signature without a warning.
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(::GetProcAddress(user32, name)));
}

// Falls back to 96 both where the call is missing and where it returns 0, as it does for an
// invalid window, so dpi_ is not zero after createWindow.
UINT dpiOf(HWND hwnd) {
    static const GetDpiForWindowCall call = user32Call<GetDpiForWindowCall>("GetDpiForWindow");
    const UINT dpi = call != nullptr ? call(hwnd) : 96;
    return dpi != 0 ? dpi : 96;
}

// The outer size for a wanted client area, for a window without a menu. With borders of 8 and a
// top of 31, a client area of 400 x 300 becomes the rectangle (-8, -31, 408, 308), hence 416 x
// 339.
SIZE frameSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
    static const AdjustForDpiCall call = user32Call<AdjustForDpiCall>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, clientWidth, clientHeight};
    if (call != nullptr) {
        call(&rect, style, FALSE, exStyle, dpi);
    } else {
        ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Collects work areas with the primary monitor first, whatever order Windows reports: A, B
// (primary), C gives B, A, C. A monitor that cannot be read is left out, and TRUE keeps the
// enumeration going.
BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& areas = *reinterpret_cast<std::vector<position::Rect>*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(monitor, &info)) return TRUE;
    const RECT& work = info.rcWork;
    // A Rect holds left, top, width and height, not the four edges of a RECT.
    const position::Rect area{work.left, work.top, work.right - work.left, work.bottom - work.top};
    if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
        areas.insert(areas.begin(), area);
    } else {
        areas.push_back(area);
    }
    return TRUE;
}

// The offset of the frame as drawn from the window's rectangle: DWM draws no frame in the
// invisible resizing borders of Windows 10 and later.
RECT drawnFrameInset(HWND hwnd) {
    RECT window{};
    RECT drawn{};
    // A hidden window, or a failed query, counts as having no invisible border.
    if (!::GetWindowRect(hwnd, &window) || !::IsWindowVisible(hwnd) ||
        ::DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &drawn, sizeof drawn) != S_OK) {
        return {0, 0, 0, 0};
    }
    // Each side is positive inwards: a window at left 100 drawn from 107 has an inset of 7, and
    // the right and bottom are subtracted the other way round for the same sign.
    return {drawn.left - window.left, drawn.top - window.top, window.right - drawn.right,
            window.bottom - drawn.bottom};
}

}  // namespace

std::wstring wide(std::string_view utf8Text) {
    return platform::windows::toUtf16(utf8Text);
}

std::string utf8(std::wstring_view utf16) {
    return platform::windows::toUtf8(utf16);
}

// MulDiv rounds to the nearest instead of cutting off: 75 at 120 dpi is 93.75, so 94. The sign
// survives, which makeFont relies on for negative heights.
int scaled(int designPixels, UINT dpi) {
    return ::MulDiv(designPixels, static_cast<int>(dpi), 96);
}

// The font belongs to the caller, who must delete it once no control uses it.
HFONT makeFont(const wchar_t* face, int height, UINT dpi, bool bold, bool italic) {
    return ::CreateFontW(scaled(height, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE,
                         FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// The user data is cleared first so that messages sent while the window is destroyed go to
// DefWindowProcW. The derived part of the object is gone by now, and dispatch would call an
// onMessage that no longer exists. The fonts go last, after the child controls that use them.
Window::~Window() {
    if (hwnd_ != nullptr) {
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd_);
    }
    for (HFONT font : fonts_) {
        if (font != nullptr) ::DeleteObject(font);
    }
}

// A picture has no window of its own and is not in controls_, so its name gives nullptr just as an
// unknown one does.
HWND Window::control(std::string_view name) const {
    for (const Control& c : controls_) {
        if (name == c.design->name) return c.hwnd;
    }
    return nullptr;
}

const forms::ControlDesign* Window::designOf(HWND control) const {
    for (const Control& c : controls_) {
        if (control == c.hwnd) return c.design;
    }
    return nullptr;
}

// 0 can mean "none" because the identifiers start at kFirstControlId.
int Window::idOf(std::string_view name) const {
    for (const Control& c : controls_) {
        if (name == c.design->name) return c.id;
    }
    return 0;
}

namespace {

// The first control's command identifier: clear of IDOK and IDCANCEL, which the dialog keys send.
constexpr int kFirstControlId = 100;

struct ControlClass {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

// A null class name means that no control is to be made; createWindow skips such a place.
ControlClass controlClass(forms::ControlKind kind) {
    switch (kind) {
        case forms::ControlKind::label:
            // SS_NOPREFIX shows an "&" in the text as it is, instead of underlining the next
            // letter.
            return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
        case forms::ControlKind::button:
            return {L"BUTTON", BS_PUSHBUTTON, 0};
        case forms::ControlKind::queryBox:
            return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case forms::ControlKind::list:
            // With LVS_OWNERDATA the list stores no rows: it asks its parent for each text by
            // notification when it draws.
            return {
                WC_LISTVIEWW,
                LVS_OWNERDATA | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                WS_EX_CLIENTEDGE};
        case forms::ControlKind::meaningBox:
            return {L"EDIT", ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE};
        case forms::ControlKind::picture:
            break;
    }
    return {nullptr, 0, 0};
}

}  // namespace

// design_ and controls_ keep pointers into `design`, so it must outlive this object.
void Window::createWindow(const wchar_t* className, DWORD style, DWORD exStyle,
                          const forms::WindowDesign& design) {
    design_ = &design;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // Fails while the class is unknown, so the first window of a class name registers it and later
    // ones reuse it.
    if (!::GetClassInfoExW(instance, className, &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // A class may name a system colour in place of a brush, given as its index plus one.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = className;
        // The program's icon is resource 1; a test program has none and gets the system's.
        windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
        windowClass.hIconSm = static_cast<HICON>(
            ::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                         ::GetSystemMetrics(SM_CYSMICON), 0));
        ::RegisterClassExW(&windowClass);
    }
    // The monitor is not known before the window exists, so the size is for 96 dpi at first;
    // layout corrects it.
    const SIZE size = frameSizeFor(design.clientWidth, design.clientHeight, style, exStyle, 96);
    // Messages already reach onMessage during this call. hwnd_ is set by then, in procedure, but
    // controls_ is still empty and control() finds nothing.
    hwnd_ = ::CreateWindowExW(exStyle, className, wide(design.caption).c_str(), style, design.left,
                              design.top, size.cx, size.cy, nullptr, nullptr, instance, this);
    // Must come before makeFonts, which scales the fonts by it.
    dpi_ = dpiOf(hwnd_);
    int id = kFirstControlId;
    // Identifiers count the controls made, not the places: a label, a picture and a button give
    // 100 for the label and 101 for the button.
    for (const forms::ControlDesign& place : design.controls) {
        const ControlClass kind = controlClass(place.kind);
        if (kind.className == nullptr) continue;
        const HWND hwnd = ::CreateWindowExW(
            kind.exStyle, kind.className, wide(forms::startingText(place)).c_str(),
            WS_CHILD | WS_VISIBLE | kind.style | (place.tabStop ? WS_TABSTOP : 0), 0, 0, 0, 0,
            hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (place.description != nullptr) describe(hwnd, place.description);
        controls_.push_back({&place, hwnd, id++});
    }
    makeFonts();
}

void Window::makeFonts() {
    for (size_t role = 0; role < std::size(fonts_); ++role) {
        const forms::FontDesign& design = forms::kFonts[role];
        // The old font is kept until the controls have been given the new one, since a control
        // goes on using its font until WM_SETFONT replaces it. On the first run it is null.
        const HFONT old = fonts_[role];
        // The minus sign makes CreateFontW take the height as that of the characters, without the
        // internal leading.
        fonts_[role] = makeFont(wide(design.face).c_str(), -design.pixelHeight, dpi_, design.bold,
                                design.italic);
        for (const Control& c : controls_) {
            // A FontRole's value is also its index in forms::kFonts and fonts_, so the enumeration
            // and both arrays must keep the same order.
            if (static_cast<size_t>(c.design->font) == role) {
                ::SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[role]), TRUE);
            }
        }
        if (old != nullptr) ::DeleteObject(old);
    }
}

bool Window::colourText(HWND control, HDC dc, LRESULT& result) {
    const forms::ControlDesign* design = designOf(control);
    if (design == nullptr) return false;
    switch (design->colour) {
        case forms::ColourRole::lightOnPicture:
        case forms::ColourRole::darkOnPicture:
            // Only the text is drawn: the picture shows through.
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, design->colour == forms::ColourRole::lightOnPicture
                                   ? RGB(255, 255, 255)
                                   : RGB(0, 0, 0));
            // The control fills its background with the brush returned, and this one paints
            // nothing. As a stock object it needs no deleting.
            result = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
            return true;
        case forms::ColourRole::windowText:
            // The default handling comes first, for its brush and background colour; it sets the
            // text colour too, so ours has to follow it.
            result = ::DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(control));
            ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
            return true;
    }
    return false;
}

namespace {

// The room a push button's frame keeps on each side of its caption, in design pixels: the
// raised edge, the focus rectangle drawn inside it, and a few pixels clear of that.
constexpr forms::Extent kButtonFrameRoom{6, 4};

}  // namespace

forms::Extent captionExtent(HWND button, HFONT font) {
    const int length = ::GetWindowTextLengthW(button);
    // One more than the length, for the terminating null that GetWindowTextW writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // The reported length may be more than the real one, so the string is cut to the number of
    // characters copied.
    text.resize(static_cast<size_t>(::GetWindowTextW(button, text.data(), length + 1)));
    const HDC dc = ::GetDC(button);
    const HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(button, dc);
    // The height from the metrics, not the extent: the accents above capitals (the dot of İ) lie
    // in the internal leading, and the line keeps its external leading below.
    return {size.cx, metrics.tmHeight + metrics.tmExternalLeading};
}

forms::Extent buttonFrameRoom(UINT dpi) {
    return {scaled(kButtonFrameRoom.width, dpi), scaled(kButtonFrameRoom.height, dpi)};
}

// Expects dpi_ and the fonts to be up to date, as button sizes depend on both; a change of scale
// therefore runs makeFonts first.
void Window::layout() {
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd_, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
    const SIZE size = frameSizeFor(scaled(design_->clientWidth, dpi_),
                                   scaled(design_->clientHeight, dpi_), style, exStyle, dpi_);
    ::SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const forms::ControlDesign& place : design_->controls) {
        const HWND hwnd = control(place.name);
        // A picture's place has no control to move. laidOut, called at the end, is where a derived
        // class can act on the new scale.
        if (hwnd == nullptr) continue;
        forms::Extent extent{scaled(place.width, dpi_), scaled(place.height, dpi_)};
        // The design's size is just the starting point for a button: the caption, measured in the
        // button's font, and the frame's room go into the fit as well. Other controls keep their
        // scaled size.
        if (place.kind == forms::ControlKind::button) {
            extent = forms::fittedButton(extent, captionExtent(hwnd, font(place.font)),
                                         buttonFrameRoom(dpi_));
        }
        ::MoveWindow(hwnd, scaled(place.left, dpi_), scaled(place.top, dpi_), extent.width,
                     extent.height, TRUE);
    }
    laidOut();
}

// The window rectangle less its invisible borders: edges at 100 and 500 with insets of 7 give a
// left of 107 and a width of 493 - 107 = 386.
position::Rect Window::frameRect() const {
    RECT window{};
    ::GetWindowRect(hwnd_, &window);
    const RECT inset = drawnFrameInset(hwnd_);
    return {window.left + inset.left, window.top + inset.top,
            (window.right - inset.right) - (window.left + inset.left),
            (window.bottom - inset.bottom) - (window.top + inset.top)};
}

std::vector<position::Rect> Window::screenAreas() const {
    std::vector<position::Rect> areas;
    ::EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

// The reverse of frameRect: to draw the frame at 0 with an inset of 7, the window itself goes to
// -7. While the window is hidden the inset is zero, and the place is that of the whole window
// rectangle.
void Window::moveFrameTo(int left, int top) {
    const RECT inset = drawnFrameInset(hwnd_);
    ::SetWindowPos(hwnd_, nullptr, left - inset.left, top - inset.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK Window::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        auto* window =
            static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set here because CreateWindowExW has not returned yet, and dispatch uses hwnd_ for the
        // messages that come before it does.
        window->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Covers messages sent ahead of WM_NCCREATE and those that arrive after the destructor has
    // cleared the pointer.
    if (window == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    return window->dispatch(message, wParam, lParam);
}

LRESULT Window::dispatch(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    LRESULT result = 0;
    switch (message) {
        case WM_ACTIVATE:
            // Windows that are not dialogs forget their focused control when another window takes
            // the focus, an error box included; it comes back to where the user was.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = ::GetFocus();
                // Just a child control is remembered; with the focus elsewhere the earlier choice
                // stays.
                if (focus != nullptr && ::IsChild(hwnd_, focus)) lastFocus_ = focus;
            } else if (lastFocus_ != nullptr && ::IsWindow(lastFocus_) &&
                       ::IsWindowVisible(lastFocus_)) {
                ::SetFocus(lastFocus_);
                // Returning here keeps DefWindowProcW from giving the focus to the window itself,
                // which would undo the line above.
                return 0;
            }
            break;
        case WM_DPICHANGED: {
            // The new scale must be stored first, as makeFonts and layout both read it.
            dpi_ = HIWORD(wParam);
            makeFonts();
            layout();
            // Applied after layout, so the rectangle Windows suggests for the new monitor has the
            // last word on the window's place and size.
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            break;
    }
    // `result` counts only when onMessage returns true; otherwise the message gets the default
    // handling.
    if (onMessage(message, wParam, lParam, result)) return result;
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace win32face
