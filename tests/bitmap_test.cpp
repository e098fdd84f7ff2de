#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "test_support/bitmap_file.h"
#include "test_support/expect_failure.h"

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
    EXPECT_FAILURE(platform::checkBitmap(GetParam().bytes), platform::EInvalidGraphic,
                   "Bitmap image is not valid");
}

BadBitmap edited(const char* name, size_t at, unsigned value) {
    std::string bytes = makeBitmap(4, 4);
    setByte(bytes, at, value);
    return {name, bytes};
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadBitmapTest,
    testing::Values(
        BadBitmap{"empty", ""}, BadBitmap{"text", "just some text, not a picture"},
        BadBitmap{"png", "\x89PNG\r\n\x1a\n" + std::string(60, '\0')},
        BadBitmap{"truncatedPixels", makeBitmap(398, 146).substr(0, 20000)},
        BadBitmap{"truncatedHeader", makeBitmap(4, 4).substr(0, 30)},
        BadBitmap{"oneByteShort", makeBitmap(5, 3).substr(0, makeBitmap(5, 3).size() - 1)},
        edited("magic", 1, 'X'), edited("infoSize", 14, 41), edited("zeroWidth", 18, 0),
        edited("hugeHeight", 25, 0x7F), edited("planes", 26, 2), edited("bitCount", 28, 23),
        edited("compression", 30, 9), edited("offsetPastEnd", 11, 0x40),
        edited("offsetInsideHeader", 10, 20),
        BadBitmap{"bitFieldsOf24Bits", bitmapFrom({.width = 1,
                                                   .compression = 3,
                                                   .masks = std::string(12, '\xFF'),
                                                   .pixels = std::string(4, '\0')})},
        BadBitmap{"runLengthTopDown", runLengthBitmap(std::string("\0\x01", 2), 4, -2)}),
    [](const auto& test) { return test.param.name; });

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

namespace {

// The decoded picture's pixels, bottom row first, each row padded to four bytes.
std::string pixelsOf(const std::string& bitmap) {
    return bitmap.substr(54 + 256 * 4);
}

}  // namespace

struct RunLengthCase {
    const char* name;
    std::string runs;
    std::string pixels;  // empty: refused
};

void PrintTo(const RunLengthCase& value, std::ostream* out) {
    *out << value.name;
}

class RunLengthTest : public testing::TestWithParam<RunLengthCase> {};

TEST_P(RunLengthTest, EveryPixelIsDefinedOrThePictureRefused) {
    const std::string bitmap = runLengthBitmap(GetParam().runs);
    if (GetParam().pixels.empty()) {
        EXPECT_THROW(platform::definedBitmap(bitmap), platform::EInvalidGraphic);
        return;
    }
    const std::string decoded = platform::definedBitmap(bitmap);
    EXPECT_EQ(pixelsOf(decoded), GetParam().pixels);
    // The palette comes along, and indices it lacks are black rather than whatever memory held.
    EXPECT_EQ(decoded.substr(54, 12), bitmap.substr(54, 12));
    EXPECT_EQ(decoded.substr(66, 4), std::string(4, '\0'));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunLengthTest,
    testing::Values(RunLengthCase{"whole", std::string("\x04\x01\0\0\x04\x02\0\x01", 8),
                                  std::string("\x01\x01\x01\x01\x02\x02\x02\x02", 8)},
                    RunLengthCase{"endOfRowsEarly", std::string("\x02\x01\0\0\x01\x02\0\x01", 8),
                                  std::string("\x01\x01\0\0\x02\0\0\0", 8)},
                    RunLengthCase{"endOfPictureAtOnce", std::string("\0\x01", 2),
                                  std::string(8, '\0')},
                    RunLengthCase{"streamCutShort", std::string("\x03\x02", 2),
                                  std::string("\x02\x02\x02\0\0\0\0\0", 8)},
                    RunLengthCase{"moveSkipsPixels", std::string("\0\x02\x02\x01\x02\x01\0\x01", 8),
                                  std::string("\0\0\0\0\0\0\x01\x01", 8)},
                    RunLengthCase{"pixelsAsTheyAre", std::string("\0\x03\x01\x02\x01\0\0\x01", 8),
                                  std::string("\x01\x02\x01\0\0\0\0\0", 8)},
                    RunLengthCase{"runPastTheRow", std::string("\x05\x01", 2), ""},
                    RunLengthCase{"runPastThePicture", std::string("\0\0\0\0\x01\x01", 6), ""},
                    RunLengthCase{"movePastThePicture", std::string("\0\x02\x09\0", 4), ""}),
    [](const auto& test) { return test.param.name; });

TEST(BitmapTest, UncompressedPicturesComeBackAsTheyAre) {
    const std::string bitmap = makeBitmap(5, 3);
    EXPECT_EQ(platform::definedBitmap(bitmap), bitmap);
}
