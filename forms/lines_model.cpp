#include "lines_model.h"

#include "text.h"

namespace forms {

LinesModel::LinesModel(Count count, Line line, QObject* parent)
    : QAbstractListModel(parent), count_(std::move(count)), line_(std::move(line)) {}

int LinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QModelIndex LinesModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || column != 0 || row < 0 || row >= rows_) return {};
    return createIndex(row, 0);
}

QVariant LinesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_) return {};
    return toQString(line_(index.row()));
}

void LinesModel::refresh() {
    beginResetModel();
    rows_ = count_();
    endResetModel();
}

}  // namespace forms
