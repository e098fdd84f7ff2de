/*
 * Finds places for a window's frame on a set of screen areas, narrowing to int only at the end, in
 * clamped. onScreens tells whether the areas together cover the frame; keepOnScreens leaves a
 * covered frame where it is and otherwise picks the nearest of the places that fitInside gives for
 * each area.
 */
#include "position/screen_fit.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace position {
namespace {

// `start` to `start + length` moved the least into `low` to `high`; the start wins when it
// cannot all fit.
long long fitSpan(long long start, long long length, long long low, long long high) {
    // The low edge is applied last, so it wins. In 0 to 100, a start of 80 with length 50 becomes
    // 50; with length 150 it becomes -50, then 0.
    if (start + length > high) start = high - length;
    return std::max(start, low);
}

// The edges of the areas that fall inside `low` to `high`, with those two, in order.
std::vector<long long> cuts(long long low, long long high, std::span<const Rect> areas,
                            bool horizontal) {
    std::vector<long long> edges{low, high};
    for (const Rect& area : areas) {
        const long long first = horizontal ? area.left : area.top;
        const long long last = horizontal ? area.right() : area.bottom();
        for (const long long edge : {first, last}) {
            // Edges outside the frame would make cells that are not part of it.
            if (edge > low && edge < high) edges.push_back(edge);
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// The right and bottom edges are excluded, so a point on the border between two adjoining areas
// belongs to the second alone.
bool contains(const Rect& area, long long left, long long top) {
    return area.left <= left && left < area.right() && area.top <= top && top < area.bottom();
}

}  // namespace

Point fitInside(const Rect& frame, const Rect& area) {
    return {fitSpan(frame.left, frame.width, area.left, area.right()),
            fitSpan(frame.top, frame.height, area.top, area.bottom())};
}

bool touchesScreens(const Rect& rect, std::span<const Rect> areas) {
    return std::any_of(areas.begin(), areas.end(), [&](const Rect& area) {
        return rect.left < area.right() && area.left < rect.right() && rect.top < area.bottom() &&
               area.top < rect.bottom();
    });
}

bool onScreens(const Rect& frame, std::span<const Rect> areas) {
    // The areas' edges cut the frame into cells that each lie wholly inside an area or wholly
    // outside it, so one corner of a cell tells.
    const std::vector<long long> columns = cuts(frame.left, frame.right(), areas, true);
    const std::vector<long long> rows = cuts(frame.top, frame.bottom(), areas, false);
    // A frame from 50 to 150 over areas 0 to 100 and 100 to 200 has columns 50, 100, 150: the
    // corner at 50 lies in the first area, the one at 100 in the second. A frame of zero width or
    // height has no cells and counts as covered.
    for (size_t i = 0; i + 1 < columns.size(); ++i) {
        for (size_t j = 0; j + 1 < rows.size(); ++j) {
            const bool covered = std::any_of(areas.begin(), areas.end(), [&](const Rect& area) {
                return contains(area, columns[i], rows[j]);
            });
            if (!covered) return false;
        }
    }
    return true;
}

Point keepOnScreens(const Rect& frame, std::span<const Rect> areas) {
    if (areas.empty() || onScreens(frame, areas)) return frame.topLeft();
    Point best = frame.topLeft();
    double bestDistance = -1;
    for (const Rect& area : areas) {
        const Point place = fitInside(frame, area);
        // Squared as doubles, since squaring a large integer difference could overflow.
        const auto dx = static_cast<double>(place.left - frame.left);
        const auto dy = static_cast<double>(place.top - frame.top);
        const double distance = dx * dx + dy * dy;
        // A negative bestDistance means no candidate yet; on a tie the earlier area stays.
        if (bestDistance < 0 || distance < bestDistance) {
            best = place;
            bestDistance = distance;
        }
    }
    return best;
}

namespace {

int clampedEdge(long long edge) {
    return static_cast<int>(std::clamp<long long>(edge, INT_MIN, INT_MAX));
}

}  // namespace

Place clamped(Point point) {
    return {clampedEdge(point.left), clampedEdge(point.top)};
}

// The offsets are added before narrowing, so a sum beyond the int range stops at its limit.
Place besideMainWindow(Point mainWindow) {
    return clamped({mainWindow.left + 145, mainWindow.top + 27});
}

// One overlapping strip of the title bar is enough to leave the frame alone; otherwise the answer
// is the first screen's top left corner.
std::optional<Place> titleBarReachable(const Rect& frame, std::span<const Rect> screens) {
    const Rect titleBar{frame.left, frame.top, frame.width, kAssumedFrame.top};
    if (screens.empty() || touchesScreens(titleBar, screens)) return std::nullopt;
    return clamped(screens.front().topLeft());
}

// Considers the first screen only, so a frame wholly on another screen is moved too.
std::optional<Place> fittedOnPrimaryScreen(const Rect& frame, std::span<const Rect> screens) {
    if (screens.empty()) return std::nullopt;
    return clamped(fitInside(frame, screens.front()));
}

Place placeOnScreens(const Rect& frame, std::span<const Rect> screens) {
    return clamped(keepOnScreens(frame, screens));
}

}  // namespace position
