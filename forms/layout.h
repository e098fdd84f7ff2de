#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <span>

// A window's fixed design: where each control sits.
namespace forms {

// A row of a window's layout table. The control is named by the window's member that holds it,
// so a misspelt name does not compile instead of leaving a control unplaced.
template <typename Window>
struct ControlPlace {
    QWidget* (*control)(const Window& window);
    int left;
    int top;
    int width;
    int height;
};

// The control that `member` of a window holds, for a layout row.
template <typename Window, auto member>
QWidget* controlOf(const Window& window) {
    return window.*member;
}

// A control of the window, named as the layout table names it.
template <typename Control>
Control* makeControl(QWidget* window, const char* name) {
    auto* control = new Control(window);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

template <typename Window>
void applyLayout(const Window& window, std::span<const ControlPlace<Window>> places) {
    for (const ControlPlace<Window>& place : places) {
        place.control(window)->setGeometry(place.left, place.top, place.width, place.height);
    }
}

// A font asked for by face name with a height in pixels; a missing face is substituted.
inline QFont fontOf(const char* face, int pixelHeight, bool bold = false, bool italic = false) {
    QFont font(QString::fromLatin1(face));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

inline void setTextColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    control->setPalette(palette);
}

}  // namespace forms
