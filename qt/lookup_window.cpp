#include "qt/lookup_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "forms/layout.h"
#include "qt/error_box.h"
#include "qt/screen_place.h"
#include "qt/text.h"
#include "qt/text_tips.h"
#include "qt/widgets.h"

namespace qtface {

LookupWindow::LookupWindow(TForm2& window)
    : WindowFace(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint),
      window_(window) {
    setWindowTitle(QStringLiteral("Form2"));
    setFont(fontOf("MS Sans Serif", 11));

    label1_ = makeControl<QLabel>(this, "Label1");
    label2_ = makeControl<QLabel>(this, "Label2");
    label3_ = makeControl<QLabel>(this, "Label3");
    label1_->setText(QStringLiteral("Label1"));
    label2_->setText(QStringLiteral("Label2"));
    label3_->setText(QStringLiteral("Kelime"));
    for (QLabel* label : {label1_, label2_, label3_}) {
        label->setFont(fontOf("MS Sans Serif", 11, true));
        // The palette's link colour stands out as a heading on light and dark desktops alike.
        label->setForegroundRole(QPalette::Link);
    }

    edit1_ = makeControl<QLineEdit>(this, "Edit1");
    listBox1_ = makeControl<QListView>(this, "ListBox1");
    listBox2_ = makeControl<QListView>(this, "ListBox2");
    button1_ = makeControl<QPushButton>(this, "Button1");
    button1_->setText(QStringLiteral("TAMAM"));
    button1_->setAutoDefault(false);
    edit2_ = makeControl<QLineEdit>(this, "Edit2");
    edit2_->setReadOnly(true);
    edit2_->setFocusPolicy(Qt::NoFocus);
    listBox2_->setFocusPolicy(Qt::NoFocus);
    applyDesign(this, forms::kLookupDesign);
    // The labels size themselves to their text.
    for (QLabel* label : {label1_, label2_, label3_}) label->adjustSize();

    results_ = new LinesModel(window_, TForm2::List::results, this);
    meaning_ = new LinesModel(window_, TForm2::List::meaning, this);
    for (QListView* list : {listBox1_, listBox2_}) {
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setItemDelegate(new ClippedRowTips(list));
    }
    // A query of one letter can match most of a dictionary: the rows beyond the first batch are
    // laid out in the moments after the keystroke, not before the list is drawn.
    listBox1_->setLayoutMode(QListView::Batched);
    listBox1_->setBatchSize(256);
    listBox1_->setModel(results_);
    listBox2_->setModel(meaning_);

    setTabOrder(edit1_, listBox1_);
    setTabOrder(listBox1_, button1_);
    label1_->setBuddy(edit1_);
    label2_->setBuddy(listBox2_);
    label3_->setBuddy(listBox1_);
    listBox1_->setAccessibleName(label3_->text());
    listBox1_->setAccessibleDescription(QStringLiteral("Sorguyla başlayan sözcükler"));
    listBox2_->setAccessibleDescription(QStringLiteral("Seçili sözcüğün anlamı"));
    edit2_->setAccessibleDescription(
        QStringLiteral("Seçili sözcüğün anlamı, seçilip kopyalanabilir"));
    pressOnEnter(button1_);
    showFocusFrame(listBox1_);

    connect(edit1_, &QLineEdit::textChanged, this,
            [this](const QString& text) { window_.queryChanged(utf16Of(text)); });
    connect(listBox1_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LookupWindow::onSelectionChanged);
    connect(button1_, &QPushButton::clicked, this, [this] { window_.okClicked(); });
    edit1_->installEventFilter(this);
}

void LookupWindow::setTexts(const forms::DirectionTexts& texts) {
    setWindowTitle(toQString(texts.caption));
    label1_->setText(toQString(texts.prompt));
    label1_->adjustSize();
    label2_->setText(toQString(texts.meaningHeading));
    label2_->adjustSize();
    // A screen reader names each control by the heading a sighted user reads beside it.
    edit1_->setAccessibleName(label1_->text());
    listBox2_->setAccessibleName(label2_->text());
    edit2_->setAccessibleName(label2_->text());
}

void LookupWindow::setQuery(const std::string& text) {
    const QSignalBlocker quiet(edit1_);
    edit1_->setText(toQString(text));
}

void LookupWindow::showView(bool resultsChanged) {
    showing_ = true;
    // Only a new result list is reset: a pick need not lay out a long list again.
    if (resultsChanged) results_->refresh();
    meaning_->refresh();
    const int selected = window_.selectedResult();
    if (selected >= 0 && selected < results_->rowCount()) {
        const QModelIndex index = results_->index(selected);
        listBox1_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        listBox1_->scrollTo(index);
    }
    const std::string& meaning = window_.meaningBox();
    edit2_->setText(toQString(meaning));
    QPalette palette = edit2_->palette();
    palette.setColor(QPalette::Text,
                     this->palette().color(window_.meaningBoxStale() ? QPalette::PlaceholderText
                                                                     : QPalette::Text));
    edit2_->setPalette(palette);
    // A long meaning is read from its start; all of it is in the tooltip.
    edit2_->setCursorPosition(0);
    edit2_->setToolTip(textFits(edit2_) ? QString() : wholeTextTip(meaning));
    showing_ = false;
}

void LookupWindow::showInFront(const forms::MainWindowFace& keysFrom) {
    QWidget::show();
    raise();
    activateWindow();
    edit1_->setFocus();
    // Keys typed from here on belong in the query box, even those that reach the other window
    // before the system has made this one the active one.
    keyForwarder_.forward(const_cast<QWidget*>(dynamic_cast<const QWidget*>(&keysFrom)), edit1_);
}

void LookupWindow::hide() {
    QWidget::hide();
}

void LookupWindow::closeEvent(QCloseEvent* event) {
    window_.closing();
    event->accept();  // a window other than the main one only hides
}

void LookupWindow::keyPressEvent(QKeyEvent* event) {
    // Escape puts the window away, as "TAMAM" does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        window_.okClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool LookupWindow::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down in the query box browse the results while typing goes on.
    if (watched == edit1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            window_.queryStep(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LookupWindow::onSelectionChanged() {
    if (showing_) return;
    const QModelIndexList picked = listBox1_->selectionModel()->selectedIndexes();
    if (picked.isEmpty()) return;
    window_.resultPicked(picked.front().row());
}

}  // namespace qtface
