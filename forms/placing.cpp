/*
 * Each rule here works out a point, and clamped() brings both of its edges into int range as the
 * last step. An empty optional leaves the window where it is.
 */
#include "forms/placing.h"

#include <algorithm>
#include <climits>

namespace forms {
namespace {

int clampedEdge(long long edge) {
    return static_cast<int>(std::clamp<long long>(edge, INT_MIN, INT_MAX));
}

}  // namespace

Place clamped(position::Point point) {
    return {clampedEdge(point.left), clampedEdge(point.top)};
}

Place besideMainWindow(position::Point mainWindow) {
    // A main window at (100, 50) gives (245, 77).
    return clamped({mainWindow.left + 145, mainWindow.top + 27});
}

std::optional<Place> titleBarReachable(const position::Rect& frame,
                                       std::span<const position::Rect> screens) {
    // Just the frame's top strip, 24 high, is tested, so a body still on a screen does not keep
    // the window there.
    const position::Rect titleBar{frame.left, frame.top, frame.width, kAssumedFrame.top};
    if (screens.empty() || position::touchesScreens(titleBar, screens)) return std::nullopt;
    return clamped(screens.front().topLeft());
}

std::optional<Place> fittedOnPrimaryScreen(const position::Rect& frame,
                                           std::span<const position::Rect> screens) {
    if (screens.empty()) return std::nullopt;
    return clamped(position::fitInside(frame, screens.front()));
}

Place onScreens(const position::Rect& frame, std::span<const position::Rect> screens) {
    return clamped(position::keepOnScreens(frame, screens));
}

}  // namespace forms
