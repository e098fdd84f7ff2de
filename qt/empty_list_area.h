#pragma once

#include <QListView>
#include <QObject>
#include <QRect>
#include <vector>

#include "forms/faces.h"

// The empty result list's area: what the lookup window says there when nothing begins with the
// query (the suggestions under their heading, or that nothing matched), drawn over the list's
// viewport, and a click on a suggestion passed on to the window. A list with rows is left alone.
namespace qtface {

class EmptyListArea : public QObject {
public:
    EmptyListArea(forms::LookupWindowEvents& window, QListView* list);

    // Where suggestion i is drawn, in the viewport's coordinates; empty when it is not.
    QRect suggestionRect(int i) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Layout {
        QRect heading;
        std::vector<QRect> suggestions;
    };
    bool showing() const;
    Layout layout() const;
    void paint() const;
    int suggestionAt(QPoint point) const;

    forms::LookupWindowEvents& window_;
    QListView* list_;
    QWidget* viewport_;
};

}  // namespace qtface
