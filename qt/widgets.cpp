/*
 * Builds a window's controls from its design and gives them their keyboard and focus behaviour.
 * makeControls sets the window's font and size, makes the controls as its children, fits each
 * one's font, size, colour and focus policy, then links the tab stops and has nameByHeadings set
 * the accessible names. Two event filters, each owned by the control it watches, press a button on
 * Enter and frame a control that has focus. designKey turns Qt's key events into the design's
 * keys.
 */
#include "qt/widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <vector>

#include "qt/text.h"
#include "qt/uniform_row_list.h"

namespace qtface {

namespace {

QFont qtFont(forms::FontRole role) {
    const forms::FontDesign& design = forms::fontOf(role);
    QFont font(QString::fromLatin1(design.face));
    // In pixels rather than points, so the size does not depend on the screen's dots per inch.
    font.setPixelSize(design.pixelHeight);
    font.setBold(design.bold);
    font.setItalic(design.italic);
    return font;
}

void setTextColor(QWidget* control, const QColor& color) {
    // Starting from the control's own palette leaves its other colours alone. Labels draw their
    // text in the WindowText role.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    control->setPalette(palette);
}

QWidget* makeControl(QWidget* window, const forms::ControlDesign& design) {
    const QString text = toQString(forms::startingText(design));
    switch (design.kind) {
        case forms::ControlKind::picture: {
            auto* picture = new QLabel(window);
            picture->setScaledContents(true);
            return picture;
        }
        case forms::ControlKind::label:
            return new QLabel(text, window);
        case forms::ControlKind::button: {
            auto* button = new QPushButton(text, window);
            // With auto-default off a push button answers to Space but not to Enter, so the filter
            // from pressOnEnter supplies that.
            button->setAutoDefault(false);
            pressOnEnter(button);
            return button;
        }
        case forms::ControlKind::queryBox:
            return new QLineEdit(text, window);
        case forms::ControlKind::list:
            return new UniformRowList(window);
        case forms::ControlKind::meaningBox: {
            auto* box = new QLineEdit(text, window);
            box->setReadOnly(true);
            return box;
        }
    }
    // A new kind needs its own case above, since makeControls uses the result at once.
    return nullptr;
}

// The designed size, grown where the button's caption does not fit it in the font the button got.
QSize buttonSize(const QPushButton* button, const forms::ControlDesign& design) {
    const QSize designed(design.width, design.height);
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(QPoint(0, 0), designed);
    option.text = button->text();
    // The room is what the frame takes on one side: contents 69 wide in a button of 75 give (75 -
    // 69 + 1) / 2 + 1 = 4. The 1 added before halving rounds an odd difference up.
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // A pixel clear of the frame on each side, as the Win32 face keeps.
    const forms::Extent room{(designed.width() - contents.width() + 1) / 2 + 1,
                             (designed.height() - contents.height() + 1) / 2 + 1};
    const forms::Extent fitted =
        forms::fittedButton({design.width, design.height}, captionExtent(*button), room);
    return {fitted.width, fitted.height};
}

}  // namespace

forms::Extent captionExtent(const QPushButton& button) {
    // Slanted letters can be inked beyond their advance, and spaces advance without ink, so the
    // larger measure is taken in each direction.
    const QFontMetrics metrics(button.font());
    const QRect inked = metrics.boundingRect(button.text());
    return {std::max(metrics.horizontalAdvance(button.text()), inked.width()),
            std::max(metrics.height(), inked.height())};
}

void makeControls(QWidget* window, const forms::WindowDesign& design) {
    window->setWindowTitle(QString::fromUtf8(design.caption));
    // Set before any control is made, as children inherit it; controls with another font role get
    // their own below.
    window->setFont(qtFont(forms::FontRole::window));
    window->setFixedSize(design.clientWidth, design.clientHeight);
    // Labels and the picture first, then the rest in the design's order: Qt's focus chain holds
    // every widget in the order they were made, and Qt names a control after its heading by the
    // heading's buddy, not by their order.
    std::vector<const forms::ControlDesign*> order;
    // Two passes keep the design's order within each group: label A, box B, label C, list D are
    // made as A, C, B, D.
    for (const bool passive : {true, false}) {
        for (const forms::ControlDesign& place : design.controls) {
            const bool isPassive = place.kind == forms::ControlKind::label ||
                                   place.kind == forms::ControlKind::picture;
            if (isPassive == passive) order.push_back(&place);
        }
    }
    std::vector<QWidget*> stops;
    for (const forms::ControlDesign* place : order) {
        QWidget* control = makeControl(window, *place);
        if (place->tabStop) stops.push_back(control);
        // The style sheet in FocusFrame selects the control by this name.
        control->setObjectName(QString::fromLatin1(place->name));
        if (place->font != forms::FontRole::window) control->setFont(qtFont(place->font));
        QSize size(place->width, place->height);
        // Comes after the font is set, because the caption is measured in it.
        if (auto* button = qobject_cast<QPushButton*>(control)) size = buttonSize(button, *place);
        control->setGeometry(QRect(QPoint(place->left, place->top), size));
        if (place->colour == forms::ColourRole::lightOnPicture) setTextColor(control, Qt::white);
        if (place->colour == forms::ColourRole::darkOnPicture) setTextColor(control, Qt::black);
        // NoFocus keeps clicks as well as Tab from giving the control focus. Buttons keep their
        // usual policy even when they are not tab stops.
        if (!place->tabStop && place->kind != forms::ControlKind::button) {
            control->setFocusPolicy(Qt::NoFocus);
        }
        if (place->description != nullptr) {
            control->setAccessibleDescription(QString::fromUtf8(place->description));
        }
    }
    // Tab goes from stop to stop in the design's order, whatever lies between them.
    for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
    // Comes last, as headings and the controls they name must all exist by then.
    nameByHeadings(window, design);
}

void nameByHeadings(QWidget* window, const forms::WindowDesign& design) {
    for (const forms::ControlDesign& place : design.controls) {
        // The name must be that of a label already in the window.
        if (place.namedBy == nullptr) continue;
        auto* heading = controlOf<QLabel>(window, place.namedBy);
        auto* control = controlOf<QWidget>(window, place.name);
        // A label has one buddy, so a heading shared by several controls keeps the first in the
        // design's order, while each of them still takes its text as accessible name.
        if (heading->buddy() == nullptr) heading->setBuddy(control);
        control->setAccessibleName(heading->text());
    }
}

std::optional<forms::Key> designKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Escape:
            if (event.modifiers() != Qt::NoModifier) return std::nullopt;
            return forms::Key::escape;
        // Arrows count with any modifiers, so Shift+Up is up too, unlike Escape and Enter below.
        case Qt::Key_Up:
            return forms::Key::up;
        case Qt::Key_Down:
            return forms::Key::down;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on the numeric keypad carries the keypad modifier and must still count, while
            // Ctrl+Enter or Shift+Enter does not.
            if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
            return forms::Key::enter;
        default:
            return std::nullopt;
    }
}

namespace {

class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The cast holds because pressOnEnter, which takes a QPushButton, is what installs
                // this filter.
                static_cast<QPushButton*>(watched)->click();
                // Ends the event here, so that neither the button nor its parents act on the same
                // key press.
                return true;
            }
        }
        return false;
    }
};

class FocusFrame : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto* control = static_cast<QWidget*>(watched);
            // Replaces the control's whole style sheet, and on losing focus leaves it empty, so a
            // control framed this way cannot keep a sheet of its own. The name in the selector
            // must be set before focus arrives.
            control->setStyleSheet(
                event->type() == QEvent::FocusIn
                    ? QStringLiteral("#%1 { border: 2px solid palette(highlight); }")
                          .arg(control->objectName())
                    : QString());
        }
        // The control still has to handle the focus change itself, for instance to show its text
        // cursor.
        return false;
    }
};

}  // namespace

void showFocusFrame(QWidget* control) {
    // As the filter's parent, the control deletes it along with itself.
    control->installEventFilter(new FocusFrame(control));
}

void pressOnEnter(QPushButton* button) {
    button->installEventFilter(new EnterPresses(button));
}

}  // namespace qtface
