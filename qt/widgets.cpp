#include "qt/widgets.h"

#include <QKeyEvent>
#include <QPushButton>
#include <stdexcept>
#include <string>

namespace qtface {

void applyDesign(QWidget* window, const forms::WindowDesign& design) {
    window->setFixedSize(design.clientWidth, design.clientHeight);
    for (const forms::ControlPlace& place : design.controls) {
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(place.name),
                                                    Qt::FindDirectChildrenOnly);
        if (control == nullptr) throw std::logic_error(std::string("no control ") + place.name);
        control->setGeometry(place.left, place.top, place.width, place.height);
    }
}

QFont fontOf(const char* face, int pixelHeight, bool bold, bool italic) {
    QFont font(QString::fromLatin1(face));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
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
                static_cast<QPushButton*>(watched)->click();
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
            control->setStyleSheet(
                event->type() == QEvent::FocusIn
                    ? QStringLiteral("#%1 { border: 2px solid palette(highlight); }")
                          .arg(control->objectName())
                    : QString());
        }
        return false;
    }
};

}  // namespace

void showFocusFrame(QWidget* control) {
    control->installEventFilter(new FocusFrame(control));
}

void pressOnEnter(QPushButton* button) {
    button->installEventFilter(new EnterPresses(button));
}

void setTextColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    control->setPalette(palette);
}

}  // namespace qtface
