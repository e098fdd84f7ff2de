#include "application.h"

#include <QCoreApplication>

#include "Unit1.h"
#include "Unit2.h"

namespace forms {

void setUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Marudin"));
}

void createForms() {
    Form1 = new TForm1;
    Form1->create();
    Form2 = new TForm2;
    Form2->create();
}

void destroyForms() {
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

}  // namespace forms
