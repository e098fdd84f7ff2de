/*
 * Paints the heading and suggestions over an empty list's viewport and turns a click there into a
 * call on the window, all from an event filter on that viewport. No rectangles or texts are
 * stored: painting, hovering and clicking each go through layout(), which reads the viewport's
 * width and the window's texts anew, so they agree on where a suggestion stands. With rows in the
 * list, or no heading, the layout is empty and painting and clicks are left to the list.
 */
#include "qt/empty_list_area.h"

#include <QMouseEvent>
#include <QPainter>

#include "qt/text.h"

namespace qtface {
namespace {

constexpr int kMargin = 3;
constexpr int kGap = 4;  // between the heading and the first suggestion

}  // namespace

// The list needs its model set before its viewport gets a paint or mouse event, since showing()
// asks that model for its row count.
EmptyListArea::EmptyListArea(forms::LookupWindowEvents& window, QListView* list)
    : QObject(list), window_(window), list_(list), viewport_(list->viewport()) {
    setObjectName("ListBox1EmptyArea");
    list_->viewport()->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and the pointer could not change
    // over a suggestion.
    list_->viewport()->setMouseTracking(true);
}

bool EmptyListArea::showing() const {
    return list_->model()->rowCount() == 0 && !window_.emptyListHeading().empty();
}

EmptyListArea::Layout EmptyListArea::layout() const {
    Layout layout;
    if (!showing()) return layout;
    const QWidget* viewport = list_->viewport();
    const QFontMetrics metrics(viewport->font());
    const int width = viewport->width() - 2 * kMargin;
    // As wide as the area, since text wrapped in its own tight width could wrap again.
    const QRect wrapped =
        metrics.boundingRect(QRect(kMargin, kMargin, width, 10000), Qt::TextWordWrap,
                             toQString(window_.emptyListHeading()));
    layout.heading = QRect(kMargin, kMargin, width, wrapped.height());
    // QRect's bottom() is the last row inside the rectangle, so three rows stay blank. With a
    // heading 16 high it is 18, the first suggestion starts at 22 and, with a font 16 high, the
    // next ones at 40 and 58.
    int top = layout.heading.bottom() + kGap;
    for (size_t i = 0; i < window_.suggestions().size(); ++i) {
        layout.suggestions.emplace_back(kMargin, top, width, metrics.height() + 2);
        top += metrics.height() + 2;
    }
    return layout;
}

QRect EmptyListArea::suggestionRect(int i) const {
    const Layout shown = layout();
    // While the list has rows this holds for every i, as the layout then has no suggestions.
    if (i < 0 || i >= static_cast<int>(shown.suggestions.size())) return {};
    return shown.suggestions[static_cast<size_t>(i)];
}

int EmptyListArea::suggestionAt(QPoint point) const {
    const Layout shown = layout();
    for (size_t i = 0; i < shown.suggestions.size(); ++i) {
        if (shown.suggestions[i].contains(point)) return static_cast<int>(i);
    }
    return -1;
}

void EmptyListArea::paint() const {
    QWidget* viewport = list_->viewport();
    QPainter painter(viewport);
    const Layout shown = layout();
    const QPalette& palette = viewport->palette();
    // The heading is dimmed as a hint is: it is not a result.
    painter.setPen(palette.color(QPalette::PlaceholderText));
    painter.drawText(shown.heading, Qt::TextWordWrap, toQString(window_.emptyListHeading()));
    QFont link = viewport->font();
    link.setUnderline(true);
    painter.setFont(link);
    const QFontMetrics metrics(link);
    for (size_t i = 0; i < shown.suggestions.size(); ++i) {
        const QRect& place = shown.suggestions[i];
        const bool picked = static_cast<int>(i) == window_.pickedSuggestion();
        if (picked) painter.fillRect(place, palette.color(QPalette::Highlight));
        painter.setPen(palette.color(picked ? QPalette::HighlightedText : QPalette::Link));
        // Two pixels less than the row, to match the one pixel given up on each side where the
        // text is drawn.
        const QString text = metrics.elidedText(toQString(window_.suggestions()[i]), Qt::ElideRight,
                                                place.width() - 2);
        painter.drawText(place.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

bool EmptyListArea::eventFilter(QObject* watched, QEvent* event) {
    // Compared with the viewport as made: while the list is taken down its events still come,
    // and the list is no longer one to ask.
    if (watched != viewport_) return false;
    switch (event->type()) {
        case QEvent::Paint:
            // An empty list draws nothing but its background, which is drawn before this.
            if (!showing()) return false;
            paint();
            // Ends the event here, so the list's own painting does not run over this one.
            return true;
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Once the list has rows suggestionAt gives -1, so the next move brings the arrow
            // back.
            list_->viewport()->setCursor(suggestionAt(at) >= 0 ? Qt::PointingHandCursor
                                                               : Qt::ArrowCursor);
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            const int i = suggestionAt(mouse->position().toPoint());
            if (i < 0) return false;
            window_.suggestionClicked(i);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace qtface
