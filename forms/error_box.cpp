#include "forms/error_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <exception>
#include <new>

#include "platform/errors.h"

namespace forms {
namespace {

std::function<void(const QString&)>& errorSink() {
    static std::function<void(const QString&)> sink;
    return sink;
}

// Messages are UTF-8 (see platform/errors.h). A file name that is not, as a POSIX file system
// allows, shows its stray bytes as replacement characters.
QString messageText(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

QString errorText(const std::string& message) {
    QString text = messageText(platform::shownText(message));
    // A message can carry a whole line of a file. A long one keeps its start and its end around
    // an ellipsis, so the box stays a readable sentence and appears at once.
    constexpr qsizetype kStart = 300;
    constexpr qsizetype kEnd = 100;
    if (text.size() <= kStart + kEnd + 1) return text;
    qsizetype start = kStart;
    if (text.at(start - 1).isHighSurrogate()) --start;
    qsizetype end = kEnd;
    if (text.at(text.size() - end).isLowSurrogate()) --end;
    return text.left(start) + QChar(0x2026) + text.right(end);
}

void showError(const std::string& message, QWidget* owner) {
    const QString text = errorText(message);
    if (errorSink()) {
        errorSink()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, owner);
    box.exec();
    // Window managers differ in where the focus goes when a box closes; some pass over a tool
    // window such as the lookup window. The user goes on where they were.
    if (owner != nullptr && owner->isVisible()) owner->activateWindow();
}

void setErrorSink(std::function<void(const QString&)> sink) {
    errorSink() = std::move(sink);
}

void guarded(QWidget* owner, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const platform::Exception& e) {
        showError(e.message(), owner);
    } catch (const std::bad_alloc&) {
        showError("Out of memory", owner);
    } catch (const std::exception& e) {
        showError(e.what(), owner);
    }
}

}  // namespace forms
