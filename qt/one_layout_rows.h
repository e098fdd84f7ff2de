#pragma once

#include <QStyledItemDelegate>

// A delegate that draws a plain row, one line of text that fits, with its text laid out once,
// where the style lays it out three times: to size the row's text area, to see whether it must be
// shortened, and to draw it. Shaping the text was about a quarter of a keystroke's time, which
// redraws every visible row of both lists. The row looks as the style draws it, to the pixel; any
// other row (one with focus, an icon or a check box, shortened, wrapped, or not left-aligned) is
// left to the style.
namespace qtface {

class OneLayoutRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // Draws the row if it is a plain one; false, having drawn nothing, if it is not.
    bool paintPlain(QPainter* painter, const QStyleOptionViewItem& option) const;
};

}  // namespace qtface
