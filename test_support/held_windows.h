#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/application.h"
#include "qt/application.h"

// The window tests' and benchmarks' hold on the two windows, which the program's own entry owns
// for the whole run: made for a test, ended after it, and drawn with Qt.
namespace test_support {

inline std::optional<forms::Windows>& heldWindows() {
    static std::optional<forms::Windows> windows;
    return windows;
}

// Where the error boxes' texts go while a test or benchmark sets it; otherwise they are shown.
inline std::function<void(const QString&)>& errorSink() {
    static std::function<void(const QString&)> sink;
    return sink;
}
inline void setErrorSink(std::function<void(const QString&)> sink) {
    errorSink() = std::move(sink);
}

// The program's error box, its text handed to the sink instead of shown while one is set.
class SinkOrErrorBox : public qtface::ErrorBox {
protected:
    void present(const std::string& text, QWidget* owner) const override {
        if (errorSink()) {
            errorSink()(QString::fromStdString(text));
        } else {
            qtface::ErrorBox::present(text, owner);
        }
    }
};

// The Qt toolkit the held windows are drawn with, its error boxes going to the sink.
inline const qtface::Toolkit& toolkit() {
    static const SinkOrErrorBox errorBox;
    static const qtface::Toolkit toolkit(errorBox);
    return toolkit;
}

// The windows with their files in `folder`.
inline void createForms(const std::string& folder) {
    heldWindows().reset();
    heldWindows().emplace(folder, toolkit());
}

inline void destroyForms() {
    heldWindows().reset();
}

// The windows as Qt draws them.
inline QWidget* mainWindow() {
    return dynamic_cast<QWidget*>(&Form1->face());
}
inline QWidget* lookupWindow() {
    return dynamic_cast<QWidget*>(&Form2->face());
}

}  // namespace test_support
