#pragma once

#include <QAbstractItemView>
#include <QLineEdit>
#include <string>

#include "qt/one_layout_rows.h"

// Text a control is too narrow for is shown whole in a tooltip.
namespace qtface {

// The tooltip for a text (UTF-8, already cut to what a tooltip takes): wrapped to the screen
// when long, and shown as it is even when it looks like markup.
QString wholeTextTip(const std::string& text);

// Whether the view shows all of a row's text, start to end.
bool rowFits(const QAbstractItemView* view, const QModelIndex& index);

// Whether the box shows its text whole.
bool textFits(const QLineEdit* edit);

// Shows a row's tooltip only when the row is too narrow for its text.
class ClippedRowTips : public OneLayoutRows {
public:
    using OneLayoutRows::OneLayoutRows;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

}  // namespace qtface
