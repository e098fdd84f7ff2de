#pragma once

#include <windows.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "forms/design.h"
#include "position/screen_fit.h"

// What both windows share on Win32: the window procedure that reaches the face, placing and
// measuring the frame, the monitor's scale, and the focus kept across deactivation.
namespace win32face {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view utf16);

// Design pixels at the window's monitor scale (96 dots an inch is 1:1).
int scaled(int designPixels, UINT dpi);

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND handle() const { return hwnd_; }
    // The control a design names ("Edit1"), or nullptr.
    HWND control(std::string_view name) const;

    // The design of the control whose command or notification this is, or nullptr.
    const forms::ControlDesign* designOf(HWND control) const;
    // The command identifier of the control the design names, or 0.
    int idOf(std::string_view name) const;

protected:
    // Registers the class once and makes the hidden window, captioned and sized as the design
    // says, with every control of the design (the picture is the window's own to paint), in the
    // design's order, so that a screen reader names each control after the heading before it.
    void createWindow(const wchar_t* className, DWORD style, DWORD exStyle,
                      const forms::WindowDesign& design);

    position::Rect frameRect() const;
    std::vector<position::Rect> screenAreas() const;
    void moveFrameTo(int left, int top);
    // Sizes the window and every control at the monitor's scale.
    void layout();
    UINT dpi() const { return dpi_; }

    // The design's font for `role`, at the window's scale.
    HFONT font(forms::FontRole role) const { return fonts_[static_cast<int>(role)]; }
    // Colours a static control's text as the design says: true with the brush in `result` when
    // it is one of the design's.
    bool colourText(HWND control, HDC dc, LRESULT& result);

    // A message the window handles itself; everything else goes to DefWindowProc. Must not
    // throw: the windows' handlers report their own failures.
    virtual bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    // After the design's places are applied.
    virtual void laidOut() {}

    HWND hwnd_ = nullptr;
    const forms::WindowDesign* design_ = nullptr;
    struct Control {
        const forms::ControlDesign* design;
        HWND hwnd;
        int id;
    };
    std::vector<Control> controls_;

private:
    // Remakes the design's fonts for the window's scale and gives each control its own.
    void makeFonts();

    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept;
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    UINT dpi_ = 96;
    HWND lastFocus_ = nullptr;
    HFONT fonts_[std::size(forms::kFonts)] =
        {};  // the control to give the focus back to on activation
};

// A button's caption as drawn in `font`: its width, and the height of a line of that font.
forms::Extent captionExtent(HWND button, HFONT font);
// The room a push button's frame keeps on each side of its caption at `dpi`.
forms::Extent buttonFrameRoom(UINT dpi);

// A font by face name, the system's substitute when it is missing; `height` in design pixels
// (negative: the character height, as the design gives it).
HFONT makeFont(const wchar_t* face, int height, UINT dpi, bool bold = false, bool italic = false);

}  // namespace win32face
