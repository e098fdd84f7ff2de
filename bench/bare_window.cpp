// A bare Qt window of the main window's client size, for bench/through_the_screen.py: what
// starting a Qt program and painting its first window with text in it costs with none of
// Marudin's own work, the yardstick for Marudin's start; and a line edit of the query box's size,
// where a key typed costs only the toolkit's own drawing, the yardstick for a keystroke.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "forms/design.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // A steady cursor, so that the line edit's pixels settle between keys.
    QApplication::setCursorFlashTime(0);
    QWidget window;
    window.setWindowTitle("Marudin");
    window.setFixedSize(forms::kMainDesign.clientWidth, forms::kMainDesign.clientHeight);
    QLabel text("Marudin\nA window with text in it, and a line edit to type into.", &window);
    text.move(8, 8);
    // Where the lookup window's query box is, at its size.
    QLineEdit edit(&window);
    edit.setGeometry(13, 64, 121, 21);
    window.show();
    edit.setFocus();
    return QApplication::exec();
}
