/*
 * Puts two list views over one shared model through a sequence of changes and compares their
 * grabbed pictures after each, so that a difference between qtface::OneLayoutRows and
 * QStyledItemDelegate is reported under the name of its step. The steps build on one another:
 * rows, fonts, colours, size and style set by one stay in force for the next until something
 * replaces them, so their order is part of the test. A step that changes the model runs once for
 * each list and has to leave the same rows both times.
 */
#include "qt/one_layout_rows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Two lists over the same rows: one draws them with OneLayoutRows, its twin with the style's own
// delegate. Each step is applied to both, and then their pictures must be the same to the pixel.
class TwinLists {
public:
    TwinLists() {
        // A view does not own its delegate, so each delegate gets its list as parent and is
        // deleted with it.
        quick_.setItemDelegate(new qtface::OneLayoutRows(&quick_));
        plain_.setItemDelegate(new QStyledItemDelegate(&plain_));
        for (QListView* list : {&quick_, &plain_}) {
            // The rows are shared, but setModel gives each view a selection model of its own, so a
            // row has to be picked in both lists.
            list->setModel(&rows_);
            list->resize(220, 160);
        }
    }

    QStandardItemModel& rows() { return rows_; }

    using Steps = std::vector<std::pair<const char*, std::function<void(QListView&)>>>;

    // Each list is drawn right after its step, as a step may move the focus to it.
    void expectSameAfterEach(const Steps& steps) {
        for (const auto& [name, step] : steps) {
            step(quick_);
            const QImage quick = quick_.grab().toImage();
            step(plain_);
            const QImage plain = plain_.grab().toImage();
            // A difference in size ends the whole sequence here, while differing pixels are noted
            // and the later steps still run.
            ASSERT_EQ(quick.size(), plain.size()) << name;
            EXPECT_TRUE(quick == plain) << name;
        }
    }

private:
    // Declared before the lists, so that it is destroyed after the views that use it.
    QStandardItemModel rows_;
    QListView quick_;
    QListView plain_;
};

// clear() also drops the old items' fonts, alignments and size hints and resets both views'
// selection, so a second run for the twin starts from the same state.
void setRows(QStandardItemModel& model, const QStringList& texts) {
    model.clear();
    for (const QString& text : texts) model.appendRow(new QStandardItem(text));
}

// Shows the list as the active window, whose rows are drawn as active ones.
void showActive(QListView& list) {
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
}

}  // namespace

TEST(OneLayoutRowsTest, RowsLookAsTheStyleDrawsThem) {
    // setStyle does not take ownership, so the style is declared before the lists and outlives
    // them.
    const std::unique_ptr<QStyle> windowsStyle(QStyleFactory::create("Windows"));
    ASSERT_NE(windowsStyle, nullptr);
    TwinLists lists;
    QStandardItemModel& rows = lists.rows();
    lists.expectSameAfterEach({
        {"words",
         [&](QListView&) {
             setRows(rows, {"stars", "Elbereth", "a", "gilthoniel", "İğneli Şapka", "ıi", "çöğüş"});
         }},
        {"spaces and a tab inside",
         [&](QListView&) {
             setRows(rows, {"a b  c", "tab\there", "  leading"});
         }},
        {"a space at the end",
         [&](QListView&) {
             setRows(rows, {"trailing ", "x"});
         }},
        {"a row wider than the list, which scrolls",
         [&](QListView&) {
             setRows(rows, {"a meaning far too long for a list this narrow, cut short", "short"});
         }},
        {"a row picked", [](QListView& l) { l.setCurrentIndex(l.model()->index(1, 0)); }},
        {"the list in the active window, focused, its current row too",
         [](QListView& l) {
             showActive(l);
             l.setFocus();
             l.setCurrentIndex(l.model()->index(0, 0));
             ASSERT_TRUE(l.hasFocus());
         }},
        {"a row picked in the active window",
         [](QListView& l) {
             showActive(l);
             // The list may still hold the focus from the step before; without it, a picked row is
             // drawn in an active window but unfocused.
             l.clearFocus();
             l.setCurrentIndex(l.model()->index(2, 0));
         }},
        {"disabled", [](QListView& l) { l.setEnabled(false); }},
        {"enabled again", [](QListView& l) { l.setEnabled(true); }},
        {"alternating colours", [](QListView& l) { l.setAlternatingRowColors(true); }},
        {"another font",
         [](QListView& l) {
             QFont font = l.font();
             font.setPointSize(font.pointSize() + 5);
             font.setItalic(true);
             l.setFont(font);
         }},
        {"other colours",
         [](QListView& l) {
             QPalette palette = l.palette();
             palette.setColor(QPalette::Text, Qt::darkGreen);
             // Has to follow the line above, which sets Text in all colour groups and would
             // overwrite this one.
             palette.setColor(QPalette::Inactive, QPalette::Text, Qt::darkBlue);
             palette.setColor(QPalette::Highlight, Qt::yellow);
             palette.setColor(QPalette::HighlightedText, Qt::red);
             l.setPalette(palette);
         }},
        {"narrower",
         [&](QListView& l) {
             setRows(rows, {"abcdefghij", "abcdefghijk", "abcdefghijkl", "abcdefghijklm"});
             l.resize(90, 120);
         }},
        {"a row of its own alignment and font",
         [&](QListView&) {
             rows.item(0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
             rows.item(1)->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
             QFont bold;
             bold.setBold(true);
             rows.item(2)->setFont(bold);
         }},
        {"rows as wide as the first, which is short",
         [&](QListView& l) {
             setRows(rows, {"ab", "a row longer than the first", "abc"});
             // With uniform sizes the view measures one row for all, so the long second row is
             // drawn in the width of "ab".
             l.setUniformItemSizes(true);
         }},
        {"rows taller than their text, aligned to their top or bottom",
         [&](QListView&) {
             for (int r = 0; r < rows.rowCount(); ++r) rows.item(r)->setSizeHint(QSize(150, 27));
             rows.item(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
             rows.item(1)->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
         }},
        {"a style that highlights only a row's text",
         [&](QListView& l) {
             l.setStyle(windowsStyle.get());
             l.setCurrentIndex(l.model()->index(0, 0));
         }},
        {"right to left", [](QListView& l) { l.setLayoutDirection(Qt::RightToLeft); }},
    });
}
