#include "forms/Unit2.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>
#include <climits>
#include <optional>

#include "forms/error_box.h"
#include "forms/layout.h"
#include "forms/screen_place.h"
#include "forms/text.h"
#include "forms/text_tips.h"
#include "platform/folders.h"

TForm2* Form2 = nullptr;

namespace {

// `edge` moved by `by`, kept inside the range a position can take.
int offsetEdge(int edge, int by) {
    return static_cast<int>(std::clamp<qint64>(qint64{edge} + by, INT_MIN, INT_MAX));
}

}  // namespace

TForm2::TForm2(const std::string& folder)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      folder_(folder) {
    buildLayout();
}

void TForm2::buildLayout() {
    setWindowTitle(QStringLiteral("Form2"));
    setFixedSize(250, 253);
    move(701, 583);
    setFont(forms::fontOf("MS Sans Serif", 11));

    Label1 = forms::makeControl<QLabel>(this, "Label1");
    Label2 = forms::makeControl<QLabel>(this, "Label2");
    Label3 = forms::makeControl<QLabel>(this, "Label3");
    Label1->setText(QStringLiteral("Label1"));
    Label2->setText(QStringLiteral("Label2"));
    Label3->setText(QStringLiteral("Kelime"));
    for (QLabel* label : {Label1, Label2, Label3}) {
        label->setFont(forms::fontOf("MS Sans Serif", 11, true));
        // The palette's link colour stands out as a heading on light and dark desktops alike.
        label->setForegroundRole(QPalette::Link);
    }

    Edit1 = forms::makeControl<QLineEdit>(this, "Edit1");
    ListBox1 = forms::makeControl<QListView>(this, "ListBox1");
    ListBox2 = forms::makeControl<QListView>(this, "ListBox2");
    Button1 = forms::makeControl<QPushButton>(this, "Button1");
    Button1->setText(QStringLiteral("TAMAM"));
    Button1->setAutoDefault(false);
    Edit2 = forms::makeControl<QLineEdit>(this, "Edit2");
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::NoFocus);
    ListBox2->setFocusPolicy(Qt::NoFocus);
    using forms::controlOf;
    // clang-format off
    static constexpr forms::ControlPlace<TForm2> kLayout[] = {
        {controlOf<TForm2, &TForm2::Label1>,    18,   7,  39,  13},
        {controlOf<TForm2, &TForm2::Label2>,   132,  52,  39,  13},
        {controlOf<TForm2, &TForm2::Label3>,    12,  52,  38,  13},
        {controlOf<TForm2, &TForm2::Edit1>,     13,  24, 121,  21},
        {controlOf<TForm2, &TForm2::ListBox1>,   8,  67, 113, 146},
        {controlOf<TForm2, &TForm2::ListBox2>, 128,  67, 113, 109},
        {controlOf<TForm2, &TForm2::Button1>,  149, 185,  75,  25},
        {controlOf<TForm2, &TForm2::Edit2>,      8, 225, 233,  21},
    };
    // clang-format on
    forms::applyLayout<TForm2>(*this, kLayout);
    // The labels size themselves to their text.
    for (QLabel* label : {Label1, Label2, Label3}) label->adjustSize();

    results_ = new forms::LinesModel(
        [this] { return view.results.count(); },
        [this](int i) { return view.results.get(dictionary.sozcuk(), i); }, this);
    meaning_ = new forms::LinesModel([this] { return view.meaningView.count(); },
                                     [this](int i) { return view.meaningView.get(i); }, this);
    for (QListView* list : {ListBox1, ListBox2}) {
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setItemDelegate(new forms::ClippedRowTips(list));
    }
    // A query of one letter can match most of a dictionary: the rows beyond the first batch are
    // laid out in the moments after the keystroke, not before the list is drawn.
    ListBox1->setLayoutMode(QListView::Batched);
    ListBox1->setBatchSize(256);
    ListBox1->setModel(results_);
    ListBox2->setModel(meaning_);

    setTabOrder(Edit1, ListBox1);
    setTabOrder(ListBox1, Button1);

    connect(Edit1, &QLineEdit::textChanged, this,
            [this] { forms::guarded(this, [this] { Edit1Change(); }); });
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TForm2::onSelectionChanged);
    connect(Button1, &QPushButton::clicked, this,
            [this] { forms::guarded(this, [this] { Button1Click(); }); });
    Edit1->installEventFilter(this);
}

void TForm2::create(QPoint mainWindowPlace) {
    forms::guarded(this, [this, mainWindowPlace] { FormCreate(mainWindowPlace); });
}

void TForm2::FormCreate(QPoint mainWindowPlace) {
    move(offsetEdge(mainWindowPlace.x(), 145), offsetEdge(mainWindowPlace.y(), 27));
}

void TForm2::Edit1Change() {
    showOutcome(lookup::search(dictionary, forms::fromQString(Edit1->text())));
}

void TForm2::ListBox1Click() {
    showOutcome(lookup::lookUpMeaning(dictionary, view.results, view.selected));
}

void TForm2::showOutcome(lookup::LookupOutcome outcome) {
    // A lookup that fails part way is shown as far as it got, then the failure goes on to the
    // error box.
    const bool resultsChanged = outcome.results.has_value();
    const std::optional<platform::EStringListError> failure = view.apply(std::move(outcome));
    showView(resultsChanged);
    if (failure) throw *failure;
}

void TForm2::showDirection(const lookup::Direction& direction, QWidget* keysFrom) {
    close();
    setWindowTitle(forms::toQString(direction.caption));
    Label1->setText(forms::toQString(direction.prompt));
    Label1->adjustSize();
    Label2->setText(forms::toQString(direction.meaningHeading));
    Label2->adjustSize();
    Edit1->setText(QString());
    view.results.clear();
    view.selected = -1;
    view.meaningView.clear();
    showView(true);
    keepOnScreens();
    show();
    raise();
    activateWindow();
    Edit1->setFocus();
    // Keys typed from here on belong in the query box, even those that reach the other window
    // before the system has made this one the active one.
    keyForwarder_.forward(keysFrom, Edit1);
    // The pair is read with the window already on screen.
    loadPair(direction);
}

void TForm2::Button1Click() {
    close();
}

void TForm2::FormClose() {
    view.meaningBox.clear();
    Edit2->clear();
}

void TForm2::loadPair(const lookup::Direction& direction) {
    dictionary.load(direction, folder_);
}

void TForm2::keepOnScreens() {
    const std::vector<position::Rect> areas = forms::availableAreas();
    forms::moveFrameTo(this, position::keepOnScreens(forms::frameOf(this), areas));
}

void TForm2::closeEvent(QCloseEvent* event) {
    forms::guarded(this, [this] { FormClose(); });
    event->accept();  // a window other than the main one only hides
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down in the query box browse the results while typing goes on.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int row = view.selected + (key == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < view.results.count()) {
                const QModelIndex index = results_->index(row);
                ListBox1->selectionModel()->setCurrentIndex(index,
                                                            QItemSelectionModel::ClearAndSelect);
                ListBox1->scrollTo(index);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::showView(bool resultsChanged) {
    selecting_ = true;
    // Only a new result list is reset: a pick need not lay out a long list again.
    if (resultsChanged) results_->refresh();
    meaning_->refresh();
    if (view.selected >= 0 && view.selected < view.results.count()) {
        const QModelIndex index = results_->index(view.selected);
        ListBox1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        ListBox1->scrollTo(index);
    }
    Edit2->setText(forms::toQString(view.meaningBox));
    // A long meaning is read from its start; all of it is in the tooltip.
    Edit2->setCursorPosition(0);
    Edit2->setToolTip(forms::textFits(Edit2) ? QString() : forms::wholeTextTip(view.meaningBox));
    selecting_ = false;
}

void TForm2::onSelectionChanged() {
    if (selecting_) return;
    const QModelIndexList picked = ListBox1->selectionModel()->selectedIndexes();
    if (picked.isEmpty()) return;
    view.selected = picked.front().row();
    forms::guarded(this, [this] { ListBox1Click(); });
}
