#pragma once

#include <QAccessible>
#include <QListView>

// A list view whose rows all have the height of the first, laid out by arithmetic: a new model
// of a million rows costs what one of ten does. Qt's own list view asks the model for an index
// and looks it up among the persistent ones for every row on every reset, even with uniform
// item sizes, which at ten million lines outweighs the search behind a keystroke.
//
// Everything but the layout is the list view's: selection, keys, mouse, tooltips through the
// delegate, the accessible table. Rows scroll one at a time; a row is as wide as the wider of
// the viewport and the first row's text.
namespace qtface {

class UniformRowList : public QListView {
public:
    explicit UniformRowList(QWidget* parent);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    int rows() const;
    // Rows wholly inside the viewport, at least one.
    int rowsShown() const;
    // The row at a height in the viewport, which may be past either end of the list.
    qint64 rowAtY(int y) const;
    int rowWidth() const;
    void layOutFirstRow();
    void tellScreenReader(QAccessible::Event kind, const QModelIndex& index);

    // The first row's size as the delegate gives it, as of the last layout.
    int rowHeight_ = 1;
    int textWidth_ = 0;
};

}  // namespace qtface
