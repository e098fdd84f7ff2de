#include "qt/error_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "qt/text.h"

namespace qtface {

void ErrorBox::show(const std::string& text, QWidget* owner) const {
    present(text, owner);
    // Window managers differ in where the focus goes when a box closes; some pass over a tool
    // window such as the lookup window. The user goes on where they were.
    if (owner != nullptr && owner->isVisible()) owner->activateWindow();
}

void ErrorBox::present(const std::string& text, QWidget* owner) const {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), toQString(text),
                    QMessageBox::Ok, owner);
    box.exec();
}

}  // namespace qtface
