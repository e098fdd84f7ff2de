/*
 * Filters the whole application's events and hands key presses and releases from one window to a
 * widget in another. forward() starts it, and it ends itself through stop().
 */
#include "qt/key_forwarder.h"

#include <QCoreApplication>
#include <QEvent>

namespace qtface {

void KeyForwarder::forward(QWidget* from, QWidget* to) {
    // A call while both widgets are still set only changes them; the filter is already in place.
    if (from_.isNull() && to_.isNull()) QCoreApplication::instance()->installEventFilter(this);
    from_ = from;
    to_ = to;
}

void KeyForwarder::stop() {
    QCoreApplication::instance()->removeEventFilter(this);
    from_ = nullptr;
    to_ = nullptr;
}

bool KeyForwarder::eventFilter(QObject* watched, QEvent* event) {
    if (from_.isNull() || to_.isNull()) {
        stop();
        return false;
    }
    QWidget* target = to_->window();
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowActivate && watched == target) ||
        (type == QEvent::Hide && watched == target)) {
        stop();
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Matches only when `from_` is itself a window. A key sent on below passes this filter again,
    // but its widget is in the other window, so it goes through here and is not sent twice.
    if (widget == nullptr || widget->window() != from_) return false;
    if (type == QEvent::MouseButtonPress) {
        stop();  // the user turned to the main window
        return false;
    }
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease ||
        type == QEvent::ShortcutOverride) {
        // Sent at once rather than queued, which keeps the keys in order.
        if (type != QEvent::ShortcutOverride) QCoreApplication::sendEvent(to_, event);
        return true;
    }
    return false;
}

}  // namespace qtface
