#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "forms/Unit1.h"
#include "test_support/bitmap_file.h"
#include "test_support/held_windows.h"
#include "test_support/temp_dir.h"

namespace test_support {

// The rows a list shows, as text.
inline QStringList rowsOf(const QListView* list) {
    QStringList rows;
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        rows << list->model()->index(i, 0).data().toString();
    }
    return rows;
}

// The whole program in a folder of its own, with a valid picture; each test writes the files it
// needs. Error boxes are collected in `errors` instead of shown.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        dir.write("fn0001.bmp", makeBitmap(398, 146));
        test_support::setErrorSink([this](const QString& text) { errors << text; });
    }

    void TearDown() override {
        destroyForms();
        test_support::setErrorSink(nullptr);
    }

    void start() {
        createForms(dir.path().string());
        test_support::mainWindow()->show();
    }

    // The full path of a file in the test's folder, as messages name it.
    QString path(const char* name) const { return QString::fromStdString(dir.file(name)); }

    TempDir dir;
    QStringList errors;
};

}  // namespace test_support
