#include "qt/lines_model.h"

#include "qt/text.h"
#include "qt/text_tips.h"

namespace qtface {

LinesModel::LinesModel(const forms::LookupWindowEvents& window,
                       forms::LookupWindowEvents::List list, QObject* parent)
    : QAbstractListModel(parent), window_(window), list_(list) {}

int LinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QModelIndex LinesModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || column != 0 || row < 0 || row >= rows_) return {};
    return createIndex(row, 0);
}

QVariant LinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    // The whole line, as far as a tooltip takes it; the view shows it only for a row too
    // narrow for its text.
    if (role == Qt::ToolTipRole) return wholeTextTip(window_.rowTip(list_, index.row()));
    if (role == Qt::DisplayRole) return toQString(window_.rowText(list_, index.row()));
    return {};
}

void LinesModel::refresh() {
    beginResetModel();
    rows_ = window_.rowCount(list_);
    endResetModel();
}

}  // namespace qtface
