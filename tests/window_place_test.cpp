#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/application.h"
#include "position/screen_fit.h"
#include "qt/error_box.h"
#include "qt/screen_place.h"
#include "test_support/controls.h"
#include "test_support/held_windows.h"
#include "test_support/temp_dir.h"
#include "test_support/window_test.h"

// The windows on a screen too small for their designed places (401, 665 and beside it): run on
// a 1366 x 768 screen and on a 1280 x 1024 one scaled by 1.5, where the desktop is 853 x 683.
namespace {

class WindowPlaceTest : public test_support::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        dir.write("idic.vux", "water\r\n");
        dir.write("edic.vux", "nen\r\n");
        dir.write("eziv.vux", "nen\r\n");
        dir.write("iziv.vux", "water\r\n");
        ASSERT_LT(area.height(), 665 + 146);  // the designed place does not fit
    }

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The main window's frame before a window manager has framed it.
    const int frameHeight = 146 + position::kAssumedFrame.top + position::kAssumedFrame.bottom;
};

TEST_F(WindowPlaceTest, DesignedPlaceMovesTheLeastOntoThePrimaryScreen) {
    start();
    EXPECT_EQ(errors, QStringList());
    EXPECT_TRUE(area.contains(test_support::mainWindow()->frameGeometry()))
        << test_support::mainWindow()->frameGeometry().bottom();
    EXPECT_EQ(test_support::mainWindow()->pos(), QPoint(401, area.bottom() + 1 - frameHeight));
    EXPECT_EQ(test_support::lookupWindow()->pos(),
              test_support::mainWindow()->pos() + QPoint(145, 27));  // placed beside it, as ever
}

TEST_F(WindowPlaceTest, DesignedPlaceAfterAPositionReadOnlyInPartIsFittedToo) {
    dir.write("pos.qj", "150\r\nabc\r\n");
    start();
    EXPECT_EQ(errors, QStringList{"'abc' is not a valid integer value."});
    EXPECT_EQ(test_support::mainWindow()->pos(), QPoint(150, area.bottom() + 1 - frameHeight));
}

TEST_F(WindowPlaceTest, PositionReadIsKeptWhileItsTitleBarIsOnAScreen) {
    for (const QPoint place : {QPoint(-50, 20), QPoint(100, area.bottom() - 30)}) {
        dir.write("pos.qj", std::to_string(place.x()) + "\r\n" + std::to_string(place.y()));
        start();
        EXPECT_EQ(test_support::mainWindow()->pos(), place);
        test_support::destroyForms();
    }
    EXPECT_EQ(errors, QStringList());
}

TEST_F(WindowPlaceTest, LookupWindowComesOntoTheScreenOnlyWhenPartOfItIsOff) {
    start();
    // Beside the main window its bottom is below the screen's: it moves up, and only up.
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    const QRect shown = test_support::lookupWindow()->frameGeometry();
    EXPECT_TRUE(area.contains(shown)) << shown.bottom();
    EXPECT_EQ(test_support::lookupWindow()->x(), test_support::mainWindow()->x() + 145);
    EXPECT_EQ(
        test_support::lookupWindow()->y(),
        area.bottom() + 1 - 253 - position::kAssumedFrame.top - position::kAssumedFrame.bottom);

    // Where the user put it, on the screen, it comes back.
    test_support::lookupWindow()->move(10, 10);
    test_support::control<QPushButton>(test_support::mainWindow(), "Button2")->click();
    EXPECT_EQ(test_support::lookupWindow()->pos(), QPoint(10, 10));

    // Dragged partly past the right edge, it comes back to that edge; its frame is known now.
    test_support::lookupWindow()->move(area.right() - 100, 40);
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    EXPECT_EQ(test_support::lookupWindow()->frameGeometry().right(), area.right());
    EXPECT_EQ(test_support::lookupWindow()->y(), 40);
    EXPECT_EQ(errors, QStringList());
}

}  // namespace
