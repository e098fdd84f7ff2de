#pragma once

#include <QAbstractListModel>

#include "forms/faces.h"

// A list of the lookup window drawn from what the window holds. Only the rows on screen are
// converted to text, so a million results cost nothing until they are scrolled to.
namespace qtface {

class LinesModel : public QAbstractListModel {
public:
    LinesModel(const forms::LookupWindowEvents& window, forms::LookupWindowEvents::List list,
               QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The lines have changed under the model.
    void refresh();

private:
    const forms::LookupWindowEvents& window_;
    forms::LookupWindowEvents::List list_;
    // The count as of the last refresh: a view laying out a million rows asks for it per row.
    int rows_ = 0;
};

}  // namespace qtface
