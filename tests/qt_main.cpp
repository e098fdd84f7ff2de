#include <gtest/gtest.h>

#include <QApplication>
#include <string_view>

#include "qt/application.h"

// Window tests run headless, inside one application object, on one offscreen screen. By
// default it is large enough for the windows' designed places; --screen=NAME takes another from
// tests/screens/, and --scale=FACTOR scales the whole desktop as QT_SCALE_FACTOR does.
int main(int argc, char** argv) {
    QByteArray screen = "large";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--screen=")) screen = argv[i] + 9;
        if (argument.starts_with("--scale=")) qputenv("QT_SCALE_FACTOR", argv[i] + 8);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" MARUDIN_TEST_SCREENS "/" + screen + ".json");
    QApplication application(argc, argv);
    qtface::setUpApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
