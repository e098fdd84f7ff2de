/*
 * Carries geometry between Qt and the position rules: frames and screen areas go out as
 * position::Rect, and a chosen place comes back through moveFrameTo().
 */
#include "screen_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>

namespace forms {

position::Rect frameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // QRect's right() and bottom() lie one short of the true edge, which cancels out in each
    // difference.
    QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                     frame.right() - client.right(), frame.bottom() - client.bottom());
    // With the assumed margins a 300 x 200 window counts as 308 x 228.
    if (margins.isNull()) margins = kAssumedFrame;
    return {window->x(), window->y(), qint64{window->width()} + margins.left() + margins.right(),
            qint64{window->height()} + margins.top() + margins.bottom()};
}

position::Rect toRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

std::vector<position::Rect> availableAreas() {
    std::vector<position::Rect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(toRect(screen->availableGeometry()));
    }
    return areas;
}

void moveFrameTo(QWidget* window, position::Point place) {
    const auto clamped = [](long long edge) {
        return static_cast<int>(std::clamp<long long>(edge, INT_MIN, INT_MAX));
    };
    // move() takes the frame's corner, not the client area's, so no margins are added.
    window->move(clamped(place.left), clamped(place.top));
}

}  // namespace forms
