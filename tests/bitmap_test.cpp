#include "bitmap.h"

#include <gtest/gtest.h>

#include "bitmap_file.h"
#include "errors.h"

namespace {

void setByte(std::string& bytes, size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value);
}

}  // namespace

TEST(BitmapTest, AcceptsAWholeBitmap) {
    EXPECT_NO_THROW(platform::checkBitmap(makeBitmap(398, 146)));
    EXPECT_NO_THROW(platform::checkBitmap(makeBitmap(1, 1)));
}

struct BadBitmap {
    const char* name;
    std::string bytes;
};

class BadBitmapTest : public testing::TestWithParam<BadBitmap> {};

TEST_P(BadBitmapTest, IsNotValid) {
    try {
        platform::checkBitmap(GetParam().bytes);
        FAIL();
    } catch (const platform::EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Bitmap image is not valid");
    }
}

BadBitmap edited(const char* name, size_t at, unsigned value) {
    std::string bytes = makeBitmap(4, 4);
    setByte(bytes, at, value);
    return {name, bytes};
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadBitmapTest,
    testing::Values(BadBitmap{"empty", ""}, BadBitmap{"text", "just some text, not a picture"},
                    BadBitmap{"png", "\x89PNG\r\n\x1a\n" + std::string(60, '\0')},
                    BadBitmap{"truncatedPixels", makeBitmap(398, 146).substr(0, 20000)},
                    BadBitmap{"truncatedHeader", makeBitmap(4, 4).substr(0, 30)},
                    BadBitmap{"oneByteShort",
                              makeBitmap(5, 3).substr(0, makeBitmap(5, 3).size() - 1)},
                    edited("magic", 1, 'X'), edited("infoSize", 14, 41), edited("zeroWidth", 18, 0),
                    edited("hugeHeight", 25, 0x7F), edited("planes", 26, 2),
                    edited("bitCount", 28, 23), edited("compression", 30, 9),
                    edited("offsetPastEnd", 11, 0x40), edited("offsetInsideHeader", 10, 20)),
    [](const auto& info) { return info.param.name; });

TEST(BitmapTest, TablesBeforeThePixelsMustBeThere) {
    // A 1 x 1 picture of 32-bit fields without its three colour masks.
    std::string fields = makeBitmap(1, 1);
    fields[28] = 32;  // bit count
    fields[30] = 3;   // bit fields
    EXPECT_THROW(platform::checkBitmap(fields), platform::EInvalidGraphic);
    // An 8-bit picture without its palette.
    std::string indexed = makeBitmap(4, 1);
    indexed[28] = 8;
    EXPECT_THROW(platform::checkBitmap(indexed), platform::EInvalidGraphic);
    // The same with a two-colour palette in place.
    indexed[46] = 2;  // colours used
    indexed.insert(54, 8, '\x40');
    indexed[10] = 54 + 8;
    EXPECT_NO_THROW(platform::checkBitmap(indexed));
}
