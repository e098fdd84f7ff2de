/*
 * Checks forms::fittedButton against a table: a dimension grows only where the caption plus the
 * frame room on both sides exceeds the designed size.
 */
#include "forms/design.h"

#include <gtest/gtest.h>

namespace {

struct ButtonCase {
    const char* what;
    forms::Extent designed;
    forms::Extent caption;
    forms::Extent frameRoom;
    forms::Extent expected;
};

// Frame room counts twice: 81 + 2 * 4 = 89 still fits a width of 89, while 95 + 2 * 4 = 103 widens
// it; height 21 + 2 * 3 = 27 outgrows 25.
const ButtonCase kButtonCases[] = {
    {"a caption that fits keeps the designed size", {89, 35}, {70, 13}, {4, 3}, {89, 35}},
    {"a caption exactly as wide as the room keeps it", {89, 35}, {81, 13}, {4, 3}, {89, 35}},
    {"a wider caption widens the button, frame included", {89, 35}, {95, 13}, {4, 3}, {103, 35}},
    {"a taller caption, leading included, heightens it", {75, 25}, {40, 21}, {4, 3}, {75, 27}},
    {"at 150 %, both grow where the text outgrew the scale",
     {134, 53},
     {150, 50},
     {6, 5},
     {162, 60}},
};

TEST(FittedButton, GrowsOnlyWhereTheMeasuredCaptionDoesNotFit) {
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE(c.what);
        const forms::Extent fitted = forms::fittedButton(c.designed, c.caption, c.frameRoom);
        EXPECT_EQ(fitted.width, c.expected.width);
        EXPECT_EQ(fitted.height, c.expected.height);
    }
}

}  // namespace
