#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "forms/layout.h"

// Making a window's controls and laying them out as its design says.
namespace qtface {

// A control of the window, named as the design names it.
template <typename Control>
Control* makeControl(QWidget* window, const char* name) {
    auto* control = new Control(window);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Gives the window its design's client size and every control its design's place; a control
// the design names must have been made.
void applyDesign(QWidget* window, const forms::WindowDesign& design);

// A font asked for by face name with a height in pixels; a missing face is substituted.
QFont fontOf(const char* face, int pixelHeight, bool bold = false, bool italic = false);

void setTextColor(QWidget* control, const QColor& color);

// Makes Enter and Return press `button` while it has the focus, as Space does. The button is no
// window's default: Enter elsewhere presses nothing.

void pressOnEnter(QPushButton* button);

// Draws a frame in the highlight colour around `control` while it has the keyboard focus: a
// list's own focus mark is too faint to find at a glance.
void showFocusFrame(QWidget* control);

}  // namespace qtface
