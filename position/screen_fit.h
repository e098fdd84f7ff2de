#pragma once

#include <optional>
#include <span>

// Where the windows go so that they can be seen: the screens' usable areas and a window's frame
// (title bar and borders included) as plain rectangles, and the rules that say where each window
// moves. The faces tell where a frame stands and which areas the screens give windows. In 64 bits,
// since a saved position may be anywhere in the 32-bit range and adding a width to it must not
// overflow.
namespace position {

struct Point {
    long long left = 0;
    long long top = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    long long left = 0;
    long long top = 0;
    long long width = 0;
    long long height = 0;
    long long right() const { return left + width; }  // just past the last column
    long long bottom() const { return top + height; }
    Point topLeft() const { return {left, top}; }
};

// Where `frame` goes, moved the least, so that all of it lies in `area`. A frame larger than
// the area keeps its left and top edges (and so its title bar) inside.
Point fitInside(const Rect& frame, const Rect& area);

// Whether any part of `rect` lies on a screen.
bool touchesScreens(const Rect& rect, std::span<const Rect> areas);

// Whether every part of `frame` lies on one screen or another.
bool onScreens(const Rect& frame, std::span<const Rect> areas);

// Where `frame` is, when all of it is on screens; otherwise the nearest place that puts all of it
// on one screen. With no screens it stays.
Point keepOnScreens(const Rect& frame, std::span<const Rect> areas);

struct Margins {
    int left;
    int top;
    int right;
    int bottom;
};

// The title bar and borders assumed for a window the system has not framed yet.
inline constexpr Margins kAssumedFrame{4, 24, 4, 4};

// A place, kept inside the range a window's position can take.
struct Place {
    int left;
    int top;
    bool operator==(const Place&) const = default;
};
Place clamped(Point point);

// The lookup window's place at creation: beside the main window's.
Place besideMainWindow(Point mainWindow);

// The main window after its position file was read whole: that is where the user left it, and
// it stays while its title bar can be reached; otherwise it goes to the primary screen's top
// left corner (a monitor that has since gone would open it out of sight). No move: nullopt.
// `screens` are the screens' areas, the primary one first.
std::optional<Place> titleBarReachable(const Rect& frame, std::span<const Rect> screens);

// The main window at a designed place, which is for a large screen: moved the least to lie on
// the primary screen.
std::optional<Place> fittedOnPrimaryScreen(const Rect& frame, std::span<const Rect> screens);

// The lookup window about to be shown: where it was when all of it is on screens, else moved
// the least onto one.
Place placeOnScreens(const Rect& frame, std::span<const Rect> screens);

}  // namespace position
