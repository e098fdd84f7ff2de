#pragma once

#include <QWidget>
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

// The windows with their files in `folder`.
inline void createForms(const std::string& folder) {
    static const qtface::Toolkit toolkit;
    heldWindows().reset();
    heldWindows().emplace(folder, toolkit);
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
