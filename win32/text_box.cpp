/*
 * Shows a text in a modal dialog that is built at run time instead of from a resource.
 * showTerminalText converts the text, keeps it in a BoxState on its own stack and passes that
 * state's address to boxProcedure through the dialog call. On WM_INITDIALOG the procedure makes
 * the fonts and the child controls, and then layOut measures the text and sizes everything round
 * it. The fonts go back through the same state, so that they can be deleted once the modal call
 * has returned.
 */
#include "win32/text_box.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "forms/design.h"
#include "win32/window.h"

namespace win32face {
namespace {

// The text's own control, as a message box numbers its text.
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 100;
// Design pixels: the margin round everything, the icon's side, the button's size.
constexpr int kMargin = 12;
constexpr int kIconSide = 32;
constexpr forms::Extent kButton{75, 25};
constexpr int kTextPixelHeight = 13;

// Has to outlive the dialog, which holds just its address. The fonts start as null so that the
// cleanup can tell whether they were made.
struct BoxState {
    std::wstring text;  // lines ended by "\r\n", as an edit control shows them
    bool failure;
    HFONT textFont = nullptr;
    HFONT buttonFont = nullptr;
};

UINT screenDpi() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // A device that reports 0 would scale every size to nothing, hence the fallback to 1:1.
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// The text's extent in `font`: its widest line, and its lines' height.
forms::Extent textExtent(HWND window, HFONT font, std::wstring_view text) {
    const HDC dc = ::GetDC(window);
    // A fresh DC carries the system font, so without this the text would be measured in the wrong
    // face.
    const HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    forms::Extent extent{0, 0};
    size_t start = 0;
    // `<=` lets an empty text, or an empty last line, still count as one line. For "a\r\nb" (size
    // 4) start goes 0, 3, 6: two lines, then the loop ends.
    while (start <= text.size()) {
        size_t end = text.find(L"\r\n", start);
        if (end == std::wstring_view::npos) end = text.size();
        SIZE line{};
        ::GetTextExtentPoint32W(dc, text.data() + start, static_cast<int>(end - start), &line);
        extent.width = std::max(extent.width, static_cast<int>(line.cx));
        extent.height += metrics.tmHeight + metrics.tmExternalLeading;
        // Past the two characters of "\r\n". On the last line `end` is the size, so this steps
        // beyond it and stops the loop.
        start = end + 2;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return extent;
}

// Finds the children by identifier, so they must exist by now, and the fonts in `state` must be
// made, since the sizes are measured with them.
void layOut(HWND box, const BoxState& state) {
    const UINT dpi = screenDpi();
    const int margin = scaled(kMargin, dpi);
    const int icon = scaled(kIconSide, dpi);
    const HWND text = ::GetDlgItem(box, kTextId);
    const HWND button = ::GetDlgItem(box, IDOK);
    const forms::Extent textSize = textExtent(text, state.textFont, state.text);
    const forms::Extent buttonSize =
        forms::fittedButton({scaled(kButton.width, dpi), scaled(kButton.height, dpi)},
                            captionExtent(button, state.buttonFont), buttonFrameRoom(dpi));
    // An edit control keeps a few pixels of margin of its own on each side.
    const int textWidth = textSize.width + scaled(8, dpi);
    const int textLeft = margin + icon + margin;
    // At 96 dpi a text 200 pixels wide gets a control of 208, starting at 12 + 32 + 12 = 56, so
    // the client area is 56 + 208 + 12 = 276 wide.
    const int clientWidth = textLeft + textWidth + margin;
    // The taller of icon and text decides, so a one-line text does not pull the button up beside
    // the icon.
    const int textBottom = margin + std::max(icon, textSize.height);
    const int clientHeight = textBottom + margin + buttonSize.height + margin;
    ::MoveWindow(::GetDlgItem(box, kIconId), margin, margin, icon, icon, FALSE);
    ::MoveWindow(text, textLeft, margin, textWidth, textSize.height, FALSE);
    ::MoveWindow(button, clientWidth - margin - buttonSize.width, textBottom + margin,
                 buttonSize.width, buttonSize.height, FALSE);

    // Grows outwards from the client area, so left and top turn negative and the box's size is the
    // difference of the edges.
    RECT frame{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(box, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(box, GWL_EXSTYLE)));
    // The box is centred in the work area, clear of the taskbar. The std::max calls keep a box
    // larger than that at the top left: 2000 wide on 1920 would start at -40, and starts at 0
    // instead.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(box, nullptr, std::max(work.left, (work.left + work.right - width) / 2),
                   std::max(work.top, (work.top + work.bottom - height) / 2), width, height,
                   SWP_NOZORDER);
}

INT_PTR CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // The address showTerminalText gave to the dialog call. It comes with this message
            // alone, so all that needs the state is done here.
            auto& state = *reinterpret_cast<BoxState*>(lParam);
            const UINT dpi = screenDpi();
            const HINSTANCE instance = ::GetModuleHandleW(nullptr);
            // Any fixed-width face the system has, should it lack this one.
            state.textFont =
                ::CreateFontW(-scaled(kTextPixelHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                              FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Consolas");
            NONCLIENTMETRICSW metrics{};
            // Windows checks the size to know which layout of the structure it is given, so it
            // must be set before the call.
            metrics.cbSize = sizeof metrics;
            ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
            state.buttonFont = ::CreateFontIndirectW(&metrics.lfMessageFont);
            ::SetWindowTextW(box, wide(forms::kApplicationTitle).c_str());
            // The children are made with no size or place; layOut gives them both.
            const HWND icon = ::CreateWindowExW(
                0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 0, 0, box,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIconId)), instance, nullptr);
            ::SendMessageW(icon, STM_SETICON,
                           reinterpret_cast<WPARAM>(
                               ::LoadIconW(nullptr, state.failure ? IDI_ERROR : IDI_INFORMATION)),
                           0);
            // Read-only, so that the text can be selected and copied.
            const HWND text = ::CreateWindowExW(
                0, L"EDIT", state.text.c_str(), WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY,
                0, 0, 0, 0, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), instance,
                nullptr);
            ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(state.textFont), FALSE);
            // With IDOK as its identifier, the button's click arrives as the WM_COMMAND that ends
            // the box.
            const HWND button = ::CreateWindowExW(
                0, L"BUTTON", L"TAMAM", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0,
                0, 0, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
            ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(state.buttonFont), FALSE);
            layOut(box, state);
            ::MessageBeep(state.failure ? MB_ICONERROR : MB_ICONINFORMATION);
            ::SetFocus(button);
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            // IDCANCEL is what the dialog manager sends for Esc and for the title bar's close
            // button; no control here carries it.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                ::EndDialog(box, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

// A dialog template with no controls: the box makes its own, sized to the text.
std::vector<std::uint16_t> emptyTemplate() {
    // The three extra words, left zero, stand for the menu, class and title that must follow the
    // structure. Zero also leaves the template's control count at none.
    std::vector<std::uint16_t> words(sizeof(DLGTEMPLATE) / 2 + 3, 0);
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
    // Without WS_VISIBLE the box stays hidden until WM_INITDIALOG is done, so it first appears
    // already laid out.
    dialog->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    return words;  // then no menu, the dialog class, no title
}

}  // namespace

void showTerminalText(const std::string& text, bool failure) {
    BoxState state{{}, failure};
    // "a\nb\n\n" becomes "a\r\nb\r\n\r\n", and the loop below trims it to "a\r\nb", so that no
    // blank lines add to the measured height.
    for (const wchar_t c : wide(text)) {
        if (c == L'\n') state.text += L'\r';
        state.text += c;
    }
    while (state.text.ends_with(L"\r\n")) state.text.resize(state.text.size() - 2);
    const std::vector<std::uint16_t> words = emptyTemplate();
    ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr),
                              reinterpret_cast<const DLGTEMPLATE*>(words.data()), nullptr,
                              boxProcedure, reinterpret_cast<LPARAM>(&state));
    // Only after the modal call, as the controls draw with these fonts for as long as the box
    // exists.
    if (state.textFont != nullptr) ::DeleteObject(state.textFont);
    if (state.buttonFont != nullptr) ::DeleteObject(state.buttonFont);
}

}  // namespace win32face
