#pragma once

#include <span>

// Where a window goes so that it can be seen: the screens' usable areas and the window's frame
// (title bar and borders included) as plain rectangles. In 64 bits, since a saved position may
// be anywhere in the 32-bit range and adding a width to it must not overflow.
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

}  // namespace position
