#include "qt/text_tips.h"

#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

#include "qt/text.h"

namespace qtface {
namespace {

// Past this many characters no box or row here can show a text whole; longer texts are not
// measured.
constexpr qsizetype kMeasuredCharacters = 1000;

int textWidth(const QFontMetrics& metrics, const QString& text) {
    if (text.size() > kMeasuredCharacters) return INT_MAX;
    return metrics.horizontalAdvance(text);
}

}  // namespace

QString wholeTextTip(const std::string& utf8) {
    const QString text = toQString(utf8);
    // Always as rich text, so that a line that looks like markup is shown as it is. A short text
    // stays on one line; a long one wraps, to be read in lines across the screen.
    constexpr qsizetype kOneLine = 80;
    const QString style =
        text.size() <= kOneLine ? QStringLiteral("pre") : QStringLiteral("pre-wrap");
    return QStringLiteral("<p style=\"white-space:%1\">").arg(style) + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

bool rowFits(const QAbstractItemView* view, const QModelIndex& index) {
    const QRect row = view->visualRect(index);
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const qint64 needed =
        qint64{textWidth(view->fontMetrics(), index.data(Qt::DisplayRole).toString())} + 2 * margin;
    return row.left() >= 0 && row.left() + needed <= view->viewport()->width();
}

bool textFits(const QLineEdit* edit) {
    // The line edit's own frame and the margin it keeps inside it on each side.
    constexpr int kInnerMargin = 2;
    const int frame = edit->hasFrame()
                          ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
                          : 0;
    const QMargins margins = edit->textMargins();
    const int room = edit->contentsRect().width() - 2 * (frame + kInnerMargin) - margins.left() -
                     margins.right();
    return textWidth(edit->fontMetrics(), edit->text()) <= room;
}

bool ClippedRowTips::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && index.isValid() && rowFits(view, index)) {
        QToolTip::hideText();
        return true;
    }
    return OneLayoutRows::helpEvent(event, view, option, index);
}

}  // namespace qtface
