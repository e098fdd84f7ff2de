#include "qt/error_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "qt/text.h"

namespace qtface {
namespace {

std::function<void(const QString&)>& errorSink() {
    static std::function<void(const QString&)> sink;
    return sink;
}

}  // namespace

void showError(const std::string& text, QWidget* owner) {
    const QString shown = toQString(text);
    if (errorSink()) {
        errorSink()(shown);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), shown,
                    QMessageBox::Ok, owner);
    box.exec();
    // Window managers differ in where the focus goes when a box closes; some pass over a tool
    // window such as the lookup window. The user goes on where they were.
    if (owner != nullptr && owner->isVisible()) owner->activateWindow();
}

void setErrorSink(std::function<void(const QString&)> sink) {
    errorSink() = std::move(sink);
}

}  // namespace qtface
