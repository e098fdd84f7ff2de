#include <QApplication>

#include "Unit1.h"
#include "application.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    forms::setUpApplication();
    forms::createForms();
    Form1->show();
    QApplication::exec();
    forms::destroyForms();
    return 0;
}
