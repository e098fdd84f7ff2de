#pragma once

#include <QAbstractListModel>
#include <functional>
#include <string_view>

// A list view's rows drawn from lines kept elsewhere. Only the rows on screen are converted to
// text, so a million results cost nothing until they are scrolled to.
namespace forms {

class LinesModel : public QAbstractListModel {
public:
    using Count = std::function<int()>;
    using Line = std::function<std::string_view(int)>;

    LinesModel(Count count, Line line, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The lines have changed under the model.
    void refresh();

private:
    Count count_;
    Line line_;
    // The count as of the last refresh: a view laying out a million rows asks for it per row.
    int rows_ = 0;
};

}  // namespace forms
