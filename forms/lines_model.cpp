#include "lines_model.h"

#include "text.h"

namespace forms {

LinesModel::LinesModel(Count count, Line line, QObject* parent)
    : QAbstractListModel(parent), count_(std::move(count)), line_(std::move(line)) {}

int LinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_();
}

QVariant LinesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count_()) return {};
    return toQString(line_(index.row()));
}

void LinesModel::refresh() {
    beginResetModel();
    endResetModel();
}

}  // namespace forms
