#pragma once

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <string_view>

// Text a control is too narrow for is shown whole in a tooltip.
namespace forms {

// A tooltip holds at most this much of a text: a line may run to megabytes.
inline constexpr size_t kTipBytes = 10000;

// The tooltip for a text of the system: wrapped to the screen, of at most kTipBytes of it, with
// an ellipsis when cut.
QString wholeTextTip(std::string_view bytes);

// Whether the view shows all of a row's text, start to end.
bool rowFits(const QAbstractItemView* view, const QModelIndex& index);

// Whether the box shows its text whole.
bool textFits(const QLineEdit* edit);

// Shows a row's tooltip only when the row is too narrow for its text.
class ClippedRowTips : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

}  // namespace forms
