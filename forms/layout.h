#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <span>

// A window's fixed design: where each control sits. Controls are found by object name.
namespace forms {

struct ControlPlace {
    const char* name;
    int left;
    int top;
    int width;
    int height;
};

// A control of the window, named as the layout table names it.
template <typename Control>
Control* makeControl(QWidget* window, const char* name) {
    auto* control = new Control(window);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

inline void applyLayout(QWidget* window, std::span<const ControlPlace> places) {
    for (const ControlPlace& place : places) {
        if (auto* control = window->findChild<QWidget*>(QString::fromLatin1(place.name))) {
            control->setGeometry(place.left, place.top, place.width, place.height);
        }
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
