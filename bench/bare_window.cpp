// A bare Qt window of the main window's client size, for bench/through_the_screen.py: what
// starting a Qt program and mapping its first window costs with none of Marudin's own work, the
// yardstick for Marudin's start.
#include <QApplication>
#include <QWidget>

#include "forms/design.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Marudin");
    window.setFixedSize(forms::kMainDesign.clientWidth, forms::kMainDesign.clientHeight);
    window.show();
    return QApplication::exec();
}
