#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture/bitmap.h"
#include "position/screen_fit.h"

class TForm1;
class TForm2;

// What the windows ask of the toolkit that draws them. The windows (TForm1, TForm2) hold the
// program's rules and run every step the program takes; a face only draws what it is told and
// passes the user's actions on to its window's handlers. Texts are UTF-8.
namespace forms {

// What either window can be asked to do.
class WindowFace {
public:
    virtual ~WindowFace() = default;

    // The window's outer frame where it stands, title bar and borders included.
    virtual position::Rect frame() const = 0;
    // The area windows may take on every screen, the primary screen's first.
    virtual std::vector<position::Rect> screens() const = 0;
    // Puts the frame's top left corner at (left, top).
    virtual void moveTo(int left, int top) = 0;
    virtual void show() = 0;
    // Shows the error box with `text` over this window, captioned with the application title,
    // and gives the focus back where it was once the box is closed.
    virtual void reportFailure(const std::string& text) = 0;
};

class MainWindowFace : public WindowFace {
public:
    // Stretches the picture control over the whole client area.
    virtual void coverClientWithPicture() = 0;
    // Draws the picture, decoded at the client area's size, in the picture control; the face
    // keeps its pixels.
    virtual void showPicture(platform::Raster picture) = 0;
    virtual void setBanner(const std::string& text) = 0;
};

// The texts a direction gives the lookup window.
struct DirectionTexts {
    std::string caption;
    std::string prompt;          // above the query box
    std::string meaningHeading;  // above the meaning view
};

class LookupWindowFace : public WindowFace {
public:
    virtual void setTexts(const DirectionTexts& texts) = 0;
    // Puts `text` in the query box without reporting it as the user's change.
    virtual void setQuery(const std::string& text) = 0;
    // Shows the window's view again (see TForm2's accessors); the result list's rows are laid
    // out again only when `resultsChanged`.
    virtual void showView(bool resultsChanged) = 0;
    // Shows the window in front with the focus in the query box. Keys still typed into
    // `keysFrom` until the system makes this window the active one belong in the query box.
    virtual void showInFront(const MainWindowFace& keysFrom) = 0;
    virtual void hide() = 0;
};

// A toolkit: it makes the faces, each sending its window's events to `window`.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    virtual std::unique_ptr<MainWindowFace> mainWindowFace(TForm1& window) const = 0;
    virtual std::unique_ptr<LookupWindowFace> lookupWindowFace(TForm2& window) const = 0;
};

}  // namespace forms
