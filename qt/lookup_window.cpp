#include "qt/lookup_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "forms/design.h"
#include "qt/empty_list_area.h"
#include "qt/screen_place.h"
#include "qt/text.h"
#include "qt/text_tips.h"
#include "qt/widgets.h"

namespace qtface {

LookupWindow::LookupWindow(forms::LookupWindowEvents& events, const ErrorBox& errorBox,
                           QWidget* keysFrom)
    : WindowFace(
          Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
          errorBox),
      window_(events),
      keysFrom_(keysFrom) {
    makeControls(this, forms::kLookupDesign);
    label1_ = controlOf<QLabel>(this, "Label1");
    label2_ = controlOf<QLabel>(this, "Label2");
    label3_ = controlOf<QLabel>(this, "Label3");
    edit1_ = controlOf<QLineEdit>(this, "Edit1");
    listBox1_ = controlOf<QListView>(this, "ListBox1");
    listBox2_ = controlOf<QListView>(this, "ListBox2");
    button1_ = controlOf<QPushButton>(this, "Button1");
    edit2_ = controlOf<QLineEdit>(this, "Edit2");
    // The labels size themselves to their text.
    for (QLabel* label : {label1_, label2_, label3_}) label->adjustSize();

    results_ = new LinesModel(window_, forms::LookupWindowEvents::List::results, this);
    meaning_ = new LinesModel(window_, forms::LookupWindowEvents::List::meaning, this);
    for (QListView* list : {listBox1_, listBox2_}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setItemDelegate(new ClippedRowTips(list));
    }
    listBox1_->setModel(results_);
    listBox2_->setModel(meaning_);
    // What the result list says when it has no rows; the list owns it.
    new EmptyListArea(window_, listBox1_);

    showFocusFrame(listBox1_);
    // The keys the design gives a control are caught there; those for anywhere in the window
    // reach keyPressEvent.
    for (const forms::KeyBinding& binding : forms::kLookupKeys) {
        if (binding.control != nullptr)
            controlOf<QWidget>(this, binding.control)->installEventFilter(this);
    }

    connect(edit1_, &QLineEdit::textChanged, this,
            [this](const QString& text) { window_.queryChanged(utf16Of(text)); });
    connect(listBox1_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LookupWindow::onSelectionChanged);
    connect(button1_, &QPushButton::clicked, this, [this] { window_.okClicked(); });
}

void LookupWindow::setTexts(const forms::DirectionTexts& texts) {
    setWindowTitle(toQString(texts.caption));
    label1_->setText(toQString(texts.prompt));
    label1_->adjustSize();
    label2_->setText(toQString(texts.meaningHeading));
    label2_->adjustSize();
    // A screen reader names each control by the heading a sighted user reads beside it.
    nameByHeadings(this, forms::kLookupDesign);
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
    listBox1_->setAccessibleDescription(toQString(window_.resultListDescription()));
    listBox1_->viewport()->update();  // its empty area, which no row change repaints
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

void LookupWindow::showInFront() {
    QWidget::show();
    raise();
    activateWindow();
    edit1_->setFocus();
    // Keys typed from here on belong in the query box, even those that reach the other window
    // before the system has made this one the active one.
    if (keysFrom_ != nullptr) keyForwarder_.forward(keysFrom_, edit1_);
}

void LookupWindow::hide() {
    QWidget::hide();
}

void LookupWindow::closeEvent(QCloseEvent* event) {
    window_.closing();
    event->accept();  // a window other than the main one only hides
}

bool LookupWindow::ranKey(const QKeyEvent& event, const QObject* control) {
    const std::optional<forms::Key> key = designKey(event);
    if (!key) return false;
    const std::optional<forms::KeyAction> action =
        forms::lookupKeyAction(*key, control != nullptr ? control->objectName().toStdString() : "");
    if (!action) return false;
    window_.keyPressed(*action);
    return true;
}

void LookupWindow::keyPressEvent(QKeyEvent* event) {
    if (!ranKey(*event, nullptr)) QWidget::keyPressEvent(event);
}

bool LookupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && ranKey(*static_cast<QKeyEvent*>(event), watched)) {
        return true;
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
