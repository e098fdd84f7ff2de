/*
 * Works out where each row lies from one measured row height and the scroll bars' values, so no
 * geometry is stored per row. doItemsLayout measures the first row and then has the scroll bars'
 * ranges set; painting, hit testing, selection and scrolling multiply and divide by that height.
 * visualRect, indexAt, scrollTo and moveCursor first run a layout that is still waiting, because
 * the height may be stale after a change of model.
 */
#include "qt/uniform_row_list.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace qtface {

UniformRowList::UniformRowList(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    // The arithmetic below reads the vertical bar's value as a row number and the horizontal bar's
    // as pixels, so both modes must stay as they are.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
}

int UniformRowList::rows() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int UniformRowList::rowsShown() const {
    // A viewport 95 pixels high with rows of 20 shows 4. One lower than a single row still counts
    // as 1, so that the scroll range can reach the last row.
    return std::max(1, viewport()->height() / rowHeight_);
}

// The result may be a row that does not exist, so callers clamp or test it. With rows of 20 and no
// scrolling, y = 45 gives row 2 and y = -1 gives (-1 - 20 + 1) / 20 = -1; plain division would
// give 0, the first row.
qint64 UniformRowList::rowAtY(int y) const {
    const qint64 inContents = qint64{y} + verticalOffset();
    // Rounded down for heights above the list too.
    return inContents >= 0 ? inContents / rowHeight_ : (inContents - rowHeight_ + 1) / rowHeight_;
}

int UniformRowList::rowWidth() const {
    return std::max(textWidth_, viewport()->width());
}

void UniformRowList::layOutFirstRow() {
    const QModelIndex first =
        rows() > 0 ? model()->index(0, modelColumn(), rootIndex()) : QModelIndex();
    if (!first.isValid()) {
        // An empty list keeps the row height it last had.
        textWidth_ = 0;
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QSize hint = itemDelegateForIndex(first)->sizeHint(option, first);
    // At least 1, since rowsShown and rowAtY divide by it.
    rowHeight_ = std::max(1, hint.height());
    // Longer rows further down do not widen the horizontal range.
    textWidth_ = hint.width();
}

void UniformRowList::doItemsLayout() {
    // Must come before the base call, which leads to updateGeometries and so to the new height.
    layOutFirstRow();
    // The item view's own: the scroll bars from updateGeometries, then a repaint.
    QAbstractItemView::doItemsLayout();
}

void UniformRowList::updateGeometries() {
    const int shown = rowsShown();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(shown);
    // With 10 rows and 4 shown the range is 0 to 6, and at 6 the rows 6 to 9 are wholly visible. A
    // list that fits gets 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, rows() - shown));
    horizontalScrollBar()->setSingleStep(rowHeight_);
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, textWidth_ - viewport()->width()));
    QAbstractItemView::updateGeometries();
}

int UniformRowList::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int UniformRowList::verticalOffset() const {
    return verticalScrollBar()->value() * rowHeight_;
}

// Three rows of 20 pixels are passed on as 60. The product is made in 64 bits and cut to one pixel
// more than the viewport's height, which already moves everything shown out of view, so a long
// jump still fits an int.
void UniformRowList::scrollContentsBy(int dx, int dy) {
    // The vertical bar counts rows.
    QAbstractItemView::scrollContentsBy(
        dx, static_cast<int>(std::clamp<qint64>(qint64{dy} * rowHeight_, -viewport()->height() - 1,
                                                viewport()->height() + 1)));
}

QRect UniformRowList::visualRect(const QModelIndex& index) const {
    const_cast<UniformRowList*>(this)->executeDelayedItemsLayout();
    // An index of another model, parent or column has no place here and gets an empty rectangle.
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn()) {
        return {};
    }
    // With a viewport of 400 and rows of 20, y stays between -440 and 420: a far row lies wholly
    // outside, yet still on its own side, which visualRegionForSelection relies on.
    const qint64 top = qint64{index.row()} * rowHeight_ - verticalOffset();
    // Far rows are placed just past the viewport's ends, where they are as unseen.
    const int y =
        static_cast<int>(std::clamp<qint64>(top, -2 * qint64{rowHeight_} - viewport()->height(),
                                            qint64{viewport()->height()} + rowHeight_));
    return {-horizontalOffset(), y, rowWidth(), rowHeight_};
}

QModelIndex UniformRowList::indexAt(const QPoint& point) const {
    const_cast<UniformRowList*>(this)->executeDelayedItemsLayout();
    const qint64 row = rowAtY(point.y());
    // Space below the last row or beside the rows belongs to no index. The test also ensures that
    // the row fits an int for the cast below.
    if (row < 0 || row >= rows() || point.x() + horizontalOffset() < 0 ||
        point.x() + horizontalOffset() >= rowWidth()) {
        return {};
    }
    return model()->index(static_cast<int>(row), modelColumn(), rootIndex());
}

void UniformRowList::scrollTo(const QModelIndex& index, ScrollHint hint) {
    executeDelayedItemsLayout();
    if (!index.isValid() || index.model() != model()) return;
    const int row = index.row();
    const int top = verticalScrollBar()->value();
    const int shown = rowsShown();
    int wanted = top;
    switch (hint) {
        case EnsureVisible:
            // Moves as little as possible: with rows 10 to 14 on show, row 8 scrolls to 8, and row
            // 17 to 17 - 5 + 1 = 13, where it is the last whole row.
            if (row < top) wanted = row;
            if (row >= top + shown) wanted = row - shown + 1;
            break;
        case PositionAtTop:
            wanted = row;
            break;
        case PositionAtBottom:
            wanted = row - shown + 1;
            break;
        case PositionAtCenter:
            wanted = row - shown / 2;
            break;
    }
    if (wanted == top) {
        viewport()->update(visualRect(index));
        return;
    }
    // The wanted row may be out of range, as when row 1 is centred among 5 (1 - 2 = -1); the
    // scroll bar holds it to its limits.
    verticalScrollBar()->setValue(wanted);
}

QModelIndex UniformRowList::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    executeDelayedItemsLayout();
    const int count = rows();
    if (count == 0) return {};
    const QModelIndex current = currentIndex();
    // Without a current row each key leads to the first one, even MoveEnd.
    if (!current.isValid()) return model()->index(0, modelColumn(), rootIndex());
    const int row = current.row();
    int moved = row;
    switch (action) {
        case MoveUp:
        case MovePrevious:
            moved = row - 1;
            break;
        case MoveDown:
        case MoveNext:
            moved = row + 1;
            break;
        case MovePageUp:
            moved = row - rowsShown();
            break;
        case MovePageDown:
            moved = row + rowsShown();
            break;
        case MoveHome:
            moved = 0;
            break;
        case MoveEnd:
            moved = count - 1;
            break;
        case MoveLeft:
        case MoveRight:
            break;  // one column: the row stays
    }
    // A page down of 5 from row 97 of 100 asks for 102 and gets 99.
    return model()->index(std::clamp(moved, 0, count - 1), modelColumn(), rootIndex());
}

void UniformRowList::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QRect area = rect.normalized();
    // The rectangle may reach beyond the list, so it is cut to the rows that exist. For an empty
    // list last is -1 and nothing is picked.
    const qint64 first = std::max<qint64>(0, rowAtY(area.top()));
    const qint64 last = std::min<qint64>(rows() - 1, rowAtY(area.bottom()));
    QItemSelection picked;
    if (first <= last && area.right() + horizontalOffset() >= 0 &&
        area.left() + horizontalOffset() < rowWidth()) {
        picked.select(model()->index(static_cast<int>(first), modelColumn(), rootIndex()),
                      model()->index(static_cast<int>(last), modelColumn(), rootIndex()));
    }
    // Done with an empty selection too, so that a command that clears first still drops the old
    // one.
    selectionModel()->select(picked, command);
}

QRegion UniformRowList::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > modelColumn() ||
            range.right() < modelColumn()) {
            continue;
        }
        // The two end rows are enough for a range of any length: ends out of sight are placed just
        // outside the viewport, and their union covers what lies between.
        const QRect top = visualRect(model()->index(range.top(), modelColumn(), rootIndex()));
        const QRect bottom = visualRect(model()->index(range.bottom(), modelColumn(), rootIndex()));
        region += top.united(bottom).intersected(viewport()->rect());
    }
    return region;
}

void UniformRowList::paintEvent(QPaintEvent* event) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QModelIndex hover = viewport()->underMouse()
                                  ? indexAt(viewport()->mapFromGlobal(QCursor::pos()))
                                  : QModelIndex();
    // Only rows that meet the area to repaint are drawn, so the cost does not grow with the model.
    const QRect area = event->rect();
    const qint64 first = std::max<qint64>(0, rowAtY(area.top()));
    const qint64 last = std::min<qint64>(rows() - 1, rowAtY(area.bottom()));
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(static_cast<int>(row), modelColumn(), rootIndex());
        option.rect = visualRect(index);
        // One option serves all the rows, so each starts again from the view's state; otherwise
        // one row's selected or focus mark would carry over to the next.
        option.state = state;
        if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool rowEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            if (!rowEnabled) option.state &= ~QStyle::State_Enabled;
            // Set for enabled rows too, because a disabled row before them leaves its colour group
            // in the shared palette.
            option.palette.setCurrentColorGroup(rowEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && current == index) option.state |= QStyle::State_HasFocus;
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void UniformRowList::tellScreenReader(QAccessible::Event kind, const QModelIndex& index) {
    if (!QAccessible::isActive() || !index.isValid()) return;
    QAccessibleEvent event(this, kind);
    event.setChild(index.row());
    QAccessible::updateAccessibility(&event);
}

void UniformRowList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // As the list view tells it, by the row, which its own layout would find.
    if (hasFocus()) tellScreenReader(QAccessible::Focus, current);
    QAbstractItemView::currentChanged(current, previous);
}

void UniformRowList::selectionChanged(const QItemSelection& selected,
                                      const QItemSelection& deselected) {
    // The first row of each, without listing every index of a long range.
    if (!selected.isEmpty())
        tellScreenReader(QAccessible::SelectionAdd, selected.front().topLeft());
    if (!deselected.isEmpty()) {
        tellScreenReader(QAccessible::SelectionRemove, deselected.front().topLeft());
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

}  // namespace qtface
