#pragma once

#include <optional>
#include <span>

#include "position/screen_fit.h"

// Where the windows go on the screens. The faces tell where a window's frame stands and which
// areas the screens give windows; these rules say where it moves.
namespace forms {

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
Place clamped(position::Point point);

// The lookup window's place at creation: beside the main window's.
Place besideMainWindow(position::Point mainWindow);

// The main window after its position file was read whole: that is where the user left it, and
// it stays while its title bar can be reached; otherwise it goes to the primary screen's top
// left corner (a monitor that has since gone would open it out of sight). No move: nullopt.
// `screens` are the screens' areas, the primary one first.
std::optional<Place> titleBarReachable(const position::Rect& frame,
                                       std::span<const position::Rect> screens);

// The main window at a designed place, which is for a large screen: moved the least to lie on
// the primary screen.
std::optional<Place> fittedOnPrimaryScreen(const position::Rect& frame,
                                           std::span<const position::Rect> screens);

// The lookup window about to be shown: where it was when all of it is on screens, else moved
// the least onto one.
Place onScreens(const position::Rect& frame, std::span<const position::Rect> screens);

}  // namespace forms
