#include "forms/lines_model.h"

#include "forms/text.h"
#include "forms/text_tips.h"
#include "lookup/shown_row.h"
#include "platform/errors.h"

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
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid() ||
        index.row() >= rows_) {
        return {};
    }
    // Qt asks while painting, outside every handler's guard: a line that is no longer there is
    // drawn empty instead of throwing through the event loop.
    try {
        const std::string_view line = line_(index.row());
        // The whole line, as far as a tooltip takes it; the view shows it only for a row too
        // narrow for its text.
        if (role == Qt::ToolTipRole) return wholeTextTip(line);
        if (line.size() <= lookup::kShownRowBytes) return toQString(line);
        return toQString(line.substr(0, lookup::kShownRowBytes)) + QChar(0x2026);
    } catch (const platform::Exception&) {
        return {};
    }
}

void LinesModel::refresh() {
    beginResetModel();
    rows_ = count_();
    endResetModel();
}

}  // namespace forms
