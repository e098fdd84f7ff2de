#include "qt/one_layout_rows.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace qtface {
namespace {

// Whether the text is one line.
bool oneLine(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            return false;
        }
    }
    return true;
}

}  // namespace

void OneLayoutRows::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    if (paintPlain(painter, row)) return;
    // As QStyledItemDelegate::paint draws it, with the option already made.
    const QWidget* widget = row.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);
}

// The steps and arithmetic are the style's own for an item view's row (text only, left to right,
// its icon's place on the left), done with one layout of the text.
bool OneLayoutRows::paintPlain(QPainter* painter, const QStyleOptionViewItem& row) const {
    constexpr auto kOwnParts = QStyleOptionViewItem::WrapText |
                               QStyleOptionViewItem::HasCheckIndicator |
                               QStyleOptionViewItem::HasDecoration;
    if (!(row.features & QStyleOptionViewItem::HasDisplay) || (row.features & kOwnParts)) {
        return false;
    }
    if (row.state & (QStyle::State_HasFocus | QStyle::State_Editing)) return false;
    if (row.direction != Qt::LeftToRight || row.decorationPosition != QStyleOptionViewItem::Left) {
        return false;
    }
    const Qt::Alignment alignment = QStyle::visualAlignment(row.direction, row.displayAlignment);
    if ((alignment & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute)) != Qt::AlignLeft ||
        !oneLine(row.text)) {
        return false;
    }

    const QWidget* widget = row.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The style first finds the text's own area in the row, sized to the text and aligned as it
    // is, and then aligns the text in that: it comes to the same place as the text aligned in the
    // row at once, and it fits the one where it fits the other.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textArea = row.rect.adjusted(margin, 0, -margin, 0);

    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(row.direction);
    textOption.setAlignment(alignment);
    QTextLayout layout(row.text, row.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(textArea.width());
    line.setPosition(QPointF(0, 0));
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    // Text the row is too narrow for is shortened by the style.
    if (more || line.naturalTextWidth() > textArea.width()) return false;
    const int top = QStyle::alignedRect(Qt::LayoutDirectionAuto, row.displayAlignment,
                                        layout.boundingRect().size().toSize(), textArea)
                        .top();
    // In a row too low for any of its line the style draws none of it.
    if (top + line.height() <= textArea.top()) return false;

    painter->save();
    painter->setClipRect(row.rect, Qt::IntersectClip);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &row, painter, widget);
    QPalette::ColorGroup group =
        row.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(row.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(row.palette.color(
        group, row.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, QPointF(textArea.x(), top));
    painter->restore();
    return true;
}

}  // namespace qtface
