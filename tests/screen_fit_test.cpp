#include "position/screen_fit.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

namespace {

using position::Point;
using position::Rect;

// A laptop's screen under a panel, and a taller monitor to its right, lower down.
const Rect kLaptop{0, 0, 1366, 740};
const Rect kMonitor{1366, 200, 1280, 1024};

struct Placement {
    const char* name;
    Rect frame;
    std::vector<Rect> areas;
    bool onScreens;
    Point kept;  // where keepOnScreens puts the frame
};

void PrintTo(const Placement& value, std::ostream* out) {
    *out << value.name;
}

class ScreenFitTest : public testing::TestWithParam<Placement> {};

TEST_P(ScreenFitTest, MovesOnlyAFramePartlyOffEveryScreenAndTheLeastItCan) {
    const Placement& c = GetParam();
    EXPECT_EQ(position::onScreens(c.frame, c.areas), c.onScreens);
    const Point kept = position::keepOnScreens(c.frame, c.areas);
    EXPECT_EQ(kept.left, c.kept.left);
    EXPECT_EQ(kept.top, c.kept.top);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenFitTest,
    testing::Values(
        Placement{"inside", {100, 100, 258, 281}, {kLaptop}, true, {100, 100}},
        Placement{"touchingTheEdges", {0, 459, 1366, 281}, {kLaptop}, true, {0, 459}},
        // The designed place of the lookup window, below the bottom of a laptop's screen.
        Placement{"belowTheBottom", {546, 692, 258, 281}, {kLaptop}, false, {546, 459}},
        Placement{"leftOfTheScreen", {-50, 20, 258, 281}, {kLaptop}, false, {0, 20}},
        Placement{"pastTheCorner", {1300, 700, 258, 281}, {kLaptop}, false, {1108, 459}},
        Placement{
            "straddlingTwoScreens", {1300, 300, 258, 281}, {kLaptop, kMonitor}, true, {1300, 300}},
        // Part of it hangs in the corner below the laptop's screen that no screen shows: the
        // monitor is nearer than the laptop.
        Placement{"inTheGapBetweenScreens",
                  {1300, 600, 258, 281},
                  {kLaptop, kMonitor},
                  false,
                  {1366, 600}},
        Placement{
            "nearerTheLaptop", {1100, 600, 258, 281}, {kLaptop, kMonitor}, false, {1100, 459}},
        Placement{"largerThanTheScreen", {300, 300, 2000, 1000}, {kLaptop}, false, {0, 0}},
        Placement{"farOff", {LLONG_MAX / 4, INT_MIN, 258, 281}, {kLaptop}, false, {1108, 0}},
        Placement{"noScreens", {-5000, -5000, 258, 281}, {}, false, {-5000, -5000}},
        // Mirrored screens overlap; the frame is on both.
        Placement{"overlappingScreens", {10, 10, 258, 281}, {kLaptop, kLaptop}, true, {10, 10}}),
    [](const auto& test) { return test.param.name; });

TEST(TouchesScreensTest, AnyOverlapCountsButTouchingAnEdgeDoesNot) {
    const Rect areas[] = {kLaptop, kMonitor};
    struct Case {
        Rect rect;
        bool touches;
    };
    const Case cases[] = {
        {{-50, 20, 406, 24}, true},            // hanging off the left edge
        {{-406, 20, 406, 24}, false},          // just left of the laptop
        {{1300, 100, 406, 24}, true},          // across the laptop's right edge
        {{1400, 100, 406, 24}, false},         // above the monitor, right of the laptop
        {{1400, 177, 406, 24}, true},          // its last row on the monitor
        {{10, 740, 406, 24}, false},           // just below the laptop's panel
        {{INT_MAX, INT_MAX, 406, 24}, false},  // far off, where 32 bits would overflow
        {{INT_MIN, INT_MIN, 406, 24}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(position::touchesScreens(c.rect, areas), c.touches)
            << c.rect.left << ", " << c.rect.top;
    }
    EXPECT_FALSE(position::touchesScreens({0, 0, 406, 24}, {}));
}

TEST(FitInsideTest, BringsEachEdgeThatSticksOutBackIn) {
    const Rect area{0, 0, 1366, 768};
    // The main window's designed place, its frame 406 x 174, on a 1366 x 768 screen.
    EXPECT_EQ(position::fitInside({401, 665, 406, 174}, area), (Point{401, 594}));
    EXPECT_EQ(position::fitInside({401, 300, 406, 174}, area), (Point{401, 300}));
    EXPECT_EQ(position::fitInside({1200, -40, 406, 174}, area), (Point{960, 0}));
    EXPECT_EQ(position::fitInside({-10, 10, 1500, 174}, area), (Point{0, 10}));
    EXPECT_EQ(position::fitInside({10, 10, 406, 174}, {100, 50, 853, 682}), (Point{100, 50}));
}

}  // namespace

TEST(PlacingTest, WindowsGoWhereTheyCanBeSeen) {
    const std::vector<position::Rect> screens{{0, 0, 1366, 740}, {1366, 0, 1920, 1080}};
    // A title bar on the second screen is reachable; one off every screen is not.
    EXPECT_EQ(position::titleBarReachable({1500, 100, 406, 174}, screens), std::nullopt);
    EXPECT_EQ(position::titleBarReachable({100, -10, 406, 174}, screens), std::nullopt);
    EXPECT_EQ(position::titleBarReachable({100, -100, 406, 174}, screens), (position::Place{0, 0}));
    EXPECT_EQ(position::fittedOnPrimaryScreen({401, 665, 406, 174}, screens),
              (position::Place{401, 566}));
    EXPECT_EQ(position::besideMainWindow({100, 200}), (position::Place{245, 227}));
    EXPECT_EQ(position::besideMainWindow({2147483600, -2147483648LL}),
              (position::Place{2147483647, -2147483621}));
    EXPECT_EQ(position::placeOnScreens({1300, 100, 258, 281}, screens),
              (position::Place{1300, 100}));
    EXPECT_EQ(position::placeOnScreens({3200, 100, 258, 281}, screens),
              (position::Place{3028, 100}));
}
