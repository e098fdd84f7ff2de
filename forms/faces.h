#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/design.h"
#include "platform/picture/bitmap.h"
#include "position/screen_fit.h"

// What the windows ask of the toolkit that draws them. The windows (TForm1, TForm2) hold the
// program's rules and run every step the program takes; a face only draws what it is told and
// passes the user's actions on to its window's handlers. Texts are UTF-8.
namespace forms {

// What the main window's face passes on. Each is handled under the guard.
class MainWindowEvents {
public:
    // Direction button 1 or 2 was clicked.
    virtual void buttonClicked(int button) = 0;
    // The close box: the position is saved, a failure to save it is reported, and the window
    // still closes.
    virtual void closing() = 0;

protected:
    ~MainWindowEvents() = default;
};

// What the lookup window's face passes on, each handled under the guard, and what it reads to
// draw the window's view.
class LookupWindowEvents {
public:
    // The query box's text changed to `text`.
    virtual void queryChanged(std::u16string_view text) = 0;
    // The user picked row `row` of the result list, with the mouse or the keyboard.
    virtual void resultPicked(int row) = 0;
    // A key of the design's key table was pressed.
    virtual void keyPressed(KeyAction action) = 0;
    // Suggestion i, drawn in the empty result list, was clicked.
    virtual void suggestionClicked(int i) = 0;
    virtual void okClicked() = 0;
    // The close box; the face hides the window afterwards.
    virtual void closing() = 0;

    enum class List { results, meaning };
    virtual int rowCount(List list) const = 0;
    // Row i's text, as much of it as a row shows, and whole as far as a tooltip takes it (UTF-8).
    virtual std::string rowText(List list, int i) const = 0;
    virtual std::string rowTip(List list, int i) const = 0;
    virtual int selectedResult() const = 0;  // -1: none
    virtual const std::string& meaningBox() const = 0;
    // Whether the meaning box shows a meaning no listed result has: nothing matched the query,
    // and the box keeps what an earlier query found. The face shows it dimmed then, so that it
    // is not read as the meaning of what was typed.
    virtual bool meaningBoxStale() const = 0;

    // What the empty result list shows in its area, one line each (UTF-8): the suggestions'
    // heading and the suggestions, or that nothing matched; nothing at all while the query box
    // is empty or results are listed.
    virtual const std::string& emptyListHeading() const = 0;
    virtual const std::vector<std::string>& suggestions() const = 0;
    // The suggestion Up and Down have picked, which Return takes; -1: none.
    virtual int pickedSuggestion() const = 0;
    // What a screen reader says of the result list beyond its name: its design's description,
    // or what its empty area shows.
    virtual std::string resultListDescription() const = 0;

protected:
    ~LookupWindowEvents() = default;
};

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
    // Shows the window in front with the focus in the query box. Keys still typed into the main
    // window until the system makes this window the active one belong in the query box.
    virtual void showInFront() = 0;
    virtual void hide() = 0;
};

// A toolkit: it makes the faces, each sending its window's events to `events`, and owns the
// error box the faces report failures in.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    virtual std::unique_ptr<MainWindowFace> mainWindowFace(MainWindowEvents& events) const = 0;
    virtual std::unique_ptr<LookupWindowFace> lookupWindowFace(
        LookupWindowEvents& events) const = 0;
    // The error box with `text`, before any window is there to own it.
    virtual void reportFailure(const std::string& text) const = 0;
};

}  // namespace forms
