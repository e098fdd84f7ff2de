#include "qt/screen_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <iterator>

#include "position/screen_fit.h"

namespace qtface {

namespace {

// `a - b` for two edges of the same rectangle. Far off in the 32-bit range an edge the toolkit
// worked out may have wrapped round; unsigned arithmetic undoes that, where int would overflow.
qint64 between(int a, int b) {
    return static_cast<qint32>(static_cast<quint32>(a) - static_cast<quint32>(b));
}

}  // namespace

position::Rect frameOf(const QWidget* window) {
    // The toolkit keeps the frame it last saw, also while the window is hidden. Only the stored
    // edges are read: even a width would overflow far off in the 32-bit range.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const qint64 width = between(client.right(), client.left()) + 1;
    const qint64 height = between(client.bottom(), client.top()) + 1;
    const qint64 margins[] = {
        between(client.left(), frame.left()), between(client.top(), frame.top()),
        between(frame.right(), client.right()), between(frame.bottom(), client.bottom())};
    const bool known = std::all_of(std::begin(margins), std::end(margins),
                                   [](qint64 margin) { return margin >= 0 && margin <= 200; }) &&
                       std::any_of(std::begin(margins), std::end(margins),
                                   [](qint64 margin) { return margin > 0; });
    if (!known) {
        constexpr position::Margins kAssumed = position::kAssumedFrame;
        return {window->x(), window->y(), width + kAssumed.left + kAssumed.right,
                height + kAssumed.top + kAssumed.bottom};
    }
    return {window->x(), window->y(), width + margins[0] + margins[2],
            height + margins[1] + margins[3]};
}

position::Rect toRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

std::vector<position::Rect> availableAreas() {
    std::vector<position::Rect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) areas.push_back(toRect(primary->availableGeometry()));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) areas.push_back(toRect(screen->availableGeometry()));
    }
    return areas;
}

}  // namespace qtface
