#pragma once

#include <QKeyEvent>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <optional>

#include "forms/design.h"

// Making a window's controls and laying them out as its design says.
namespace qtface {

// Makes the window as its design says: its caption, font and client size, and every control
// of the kind, at the place, with the text, font and colour the design gives it, named as the
// design names it, and named and described for a screen reader.
void makeControls(QWidget* window, const forms::WindowDesign& design);

// A button's caption in the button's font: the wider and the taller of its advance and its ink.
forms::Extent captionExtent(const QPushButton& button);

// The control the design names, which makeControls made.
template <typename Control>
Control* controlOf(QWidget* window, const char* name) {
    auto* control =
        window->findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(control != nullptr);
    return control;
}

// Names each control the design names by a heading after the heading's text, once more: a
// direction retitles the headings.
void nameByHeadings(QWidget* window, const forms::WindowDesign& design);

// The design's key for a key press, if it is one of the design's keys.
std::optional<forms::Key> designKey(const QKeyEvent& event);

// Makes Enter and Return press `button` while it has the focus, as Space does. The button is no
// window's default: Enter elsewhere presses nothing.

void pressOnEnter(QPushButton* button);

// Draws a frame in the highlight colour around `control` while it has the keyboard focus: a
// list's own focus mark is too faint to find at a glance.
void showFocusFrame(QWidget* control);

}  // namespace qtface
