/*
 * Checks how the bytes of a BMP file become pixels, and how much of the file is read for them. The
 * decoding tests build a bitmap in memory, pass it through scaledBitmap and compare the raster
 * with hand-worked values, top row first; broken input must raise EInvalidGraphic with one fixed
 * message. The readBitmap tests work on files in a temporary folder and compare the bytes that
 * come back. The two steps share the checking: readBitmap may return a picture that is cut short,
 * and scaledBitmap then refuses it.
 */
#include "platform/picture/bitmap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "test_support/bitmap_file.h"
#include "test_support/expect_failure.h"
#include "test_support/temp_dir.h"

namespace {

// `at` counts from the first byte of the file and must lie inside the string, as operator[] checks
// nothing.
void setByte(std::string& bytes, size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value);
}

}  // namespace

// A picture is taken or refused as the window takes it: decoded, here at a single pixel.
TEST(BitmapTest, AcceptsAWholeBitmap) {
    EXPECT_NO_THROW(platform::scaledBitmap(makeBitmap(398, 146), 1, 1));
    EXPECT_NO_THROW(platform::scaledBitmap(makeBitmap(1, 1), 1, 1));
}

struct BadBitmap {
    const char* name;
    std::string bytes;
};

class BadBitmapTest : public testing::TestWithParam<BadBitmap> {};

TEST_P(BadBitmapTest, IsNotValid) {
    EXPECT_FAILURE(platform::scaledBitmap(GetParam().bytes, 1, 1), platform::EInvalidGraphic,
                   "Bitmap image is not valid");
    // Nor drawn from whatever its bytes hold.
    EXPECT_FAILURE(platform::scaledBitmap(GetParam().bytes, 398, 146), platform::EInvalidGraphic,
                   "Bitmap image is not valid");
}

// Changes one byte of a 4 x 4 bitmap that is accepted unedited, so the refusal can only come from
// the field that byte belongs to.
BadBitmap edited(const char* name, size_t at, unsigned value) {
    std::string bytes = makeBitmap(4, 4);
    setByte(bytes, at, value);
    return {name, bytes};
}

// The offsets are those of the BMP headers, whose fields are little-endian. Byte 25 is the top
// byte of the height, so hugeHeight asks for 0x7F000004 rows, and byte 11 turns the pixel offset
// 54 into 16438. The png case is padded to 68 bytes, enough for both headers, so its length alone
// does not rule it out. Bit fields go with 16 or 32 bits a pixel, not 24, and run-length pictures
// may not be stored top row first.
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
    // The pixels start right after the 54 header bytes, which leaves no room for the 12 bytes of
    // masks that compression 3 calls for.
    fields[28] = 32;  // bit count
    fields[30] = 3;   // bit fields
    EXPECT_THROW(platform::scaledBitmap(fields, 1, 1), platform::EInvalidGraphic);
    // An 8-bit picture without its palette.
    std::string indexed = makeBitmap(4, 1);
    // With no colour count given, 8 bits a pixel ask for 256 entries, 1024 bytes that are not
    // there.
    indexed[28] = 8;
    EXPECT_THROW(platform::scaledBitmap(indexed, 1, 1), platform::EInvalidGraphic);
    // The same with a two-colour palette in place.
    indexed[46] = 2;  // colours used
    // Two entries of four bytes go in between headers and pixels, so the pixel offset has to move
    // from 54 to 62 with them.
    indexed.insert(54, 8, '\x40');
    indexed[10] = 54 + 8;
    EXPECT_NO_THROW(platform::scaledBitmap(indexed, 1, 1));
}

namespace {

using Pixels = std::vector<uint32_t>;

std::string bytesOf(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

// Palette entries as a 40-byte header's palette stores them, from 0xRRGGBB.
std::string paletteOf(std::initializer_list<uint32_t> colours) {
    std::string bytes;
    // Blue comes first and a zero byte last: 0x112233 is stored as 33 22 11 00.
    for (uint32_t c : colours)
        bytes += bytesOf({int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16), 0});
    return bytes;
}

// A core header's full palette, three bytes an entry: entry i is red 255 - i, green 0x80, blue i.
std::string corePalette() {
    // A core header has no field for a colour count, so an 8-bit picture needs all 256 entries.
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += bytesOf({i, 0x80, 255 - i});
    return bytes;
}

// A 24-bit picture of `colours`, 0xRRGGBB, given top row first.
std::string picture24(int width, int height, const Pixels& colours) {
    std::string pixels;
    // The file holds the bottom row first, so the last row of `colours` goes out first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colours[static_cast<size_t>(y * width + x)];
            pixels += bytesOf({int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16)});
        }
        // Each row is filled up to a multiple of four bytes: 3 pixels take 9 bytes and get 3 more.
        // The filler is not zero, so that reading it as a pixel changes the result.
        pixels.resize((pixels.size() + 3) / 4 * 4, '\x5A');
    }
    return bitmapFrom({.width = width, .height = height, .pixels = pixels});
}

// Three 32-bit little-endian masks, red first: 0xF800 becomes 00 F8 00 00.
std::string masksOf(uint32_t red, uint32_t green, uint32_t blue) {
    std::string bytes;
    for (uint32_t m : {red, green, blue}) {
        bytes += bytesOf({int(m & 0xFF), int(m >> 8 & 0xFF), int(m >> 16 & 0xFF), int(m >> 24)});
    }
    return bytes;
}

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kBlack = kOpaque;
constexpr uint32_t kC0 = kOpaque | kRunLengthColours[0];
constexpr uint32_t kC1 = kOpaque | kRunLengthColours[1];
constexpr uint32_t kC2 = kOpaque | kRunLengthColours[2];

}  // namespace

struct FormatCase {
    const char* name;
    BitmapParts parts;
    Pixels pixels;  // top row first
};

void PrintTo(const FormatCase& value, std::ostream* out) {
    *out << value.name;
}

// In bits1 the first byte, 0xBF, starts with the bits 1, 0, 1 and gives the bottom row blue, red,
// blue; the second row's 0x7F gives the top row red, blue, blue. An index past the palette, such
// as 5 in a palette of two, comes out black.
class FormatTest : public testing::TestWithParam<FormatCase> {};

// Channels narrower than eight bits are stretched to the full range: in 5-5-5, 31 becomes 255 and
// 16 becomes 0x84; under the 5-6-5 masks the pixel 0x0821 holds 1 in each channel and gives
// 0x080408. Wider channels lose their low bits: the ten-bit red 0x3F2 becomes 0xFC.
TEST_P(FormatTest, DecodesAtItsOwnSizePixelForPixel) {
    const BitmapParts& parts = GetParam().parts;
    // A negative height marks a picture stored top row first, so its magnitude is the size to ask
    // for. At that size each raster pixel is one source pixel and no averaging blurs the
    // comparison.
    const int height = parts.height < 0 ? -parts.height : parts.height;
    const platform::Raster raster = platform::scaledBitmap(bitmapFrom(parts), parts.width, height);
    EXPECT_EQ(raster.width, parts.width);
    EXPECT_EQ(raster.height, height);
    // In a 32-bit picture without masks the fourth byte has no effect: 01 02 03 AA gives
    // 0xFF030201, and a fourth byte of 00 comes out just as opaque.
    EXPECT_EQ(raster.pixels, GetParam().pixels);
}

// Padding bytes and bits past a row's last pixel are set, so that reading them shows.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatTest,
    testing::Values(
        FormatCase{"bits1",
                   {.width = 3,
                    .height = 2,
                    .bitCount = 1,
                    .coloursUsed = 2,
                    .palette = paletteOf({0xFF0000, 0x0000FF}),
                    .pixels = bytesOf({0xBF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF})},
                   {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF}},
        // Index 5 is past the palette of two.
        FormatCase{"bits4",
                   {.width = 3,
                    .bitCount = 4,
                    .coloursUsed = 2,
                    .palette = paletteOf({0x112233, 0x445566}),
                    .pixels = bytesOf({0x10, 0x5F, 0xFF, 0xFF})},
                   {0xFF445566, 0xFF112233, kBlack}},
        FormatCase{"bits8",
                   {.width = 2,
                    .height = 2,
                    .bitCount = 8,
                    .coloursUsed = 2,
                    .palette = paletteOf({0x112233, 0x445566}),
                    .pixels = bytesOf({1, 7, 0xFF, 0xFF, 0, 1, 0xFF, 0xFF})},
                   {0xFF112233, 0xFF445566, 0xFF445566, kBlack}},
        FormatCase{"coreHeaderThreeBytePalette",
                   {.width = 2,
                    .bitCount = 8,
                    .infoSize = 12,
                    .palette = corePalette(),
                    .pixels = bytesOf({0x00, 0xFE, 0xFF, 0xFF})},
                   {0xFFFF8000, 0xFF0180FE}},
        // 5-5-5, the top bit unused.
        FormatCase{"bits16",
                   {.width = 4,
                    .bitCount = 16,
                    .pixels = bytesOf({0x00, 0x7C, 0xE0, 0x03, 0x10, 0x42, 0x1F, 0x80})},
                   {0xFFFF0000, 0xFF00FF00, 0xFF848484, 0xFF0000FF}},
        FormatCase{"bits16FieldsAfterTheHeader",
                   {.width = 2,
                    .bitCount = 16,
                    .compression = 3,
                    .masks = masksOf(0xF800, 0x07E0, 0x001F),
                    .pixels = bytesOf({0xE0, 0x07, 0x21, 0x08})},
                   {0xFF00FF00, 0xFF080408}},
        FormatCase{"bits16FieldsInTheHeader",
                   {.width = 1,
                    .bitCount = 16,
                    .compression = 3,
                    .infoSize = 52,
                    .masks = masksOf(0x0F00, 0x00F0, 0x000F),
                    .pixels = bytesOf({0x80, 0x0F, 0xFF, 0xFF})},
                   {0xFFFF8800}},
        // Masks in a large header count only for a bit-field picture: this is 5-5-5.
        FormatCase{"bits16MasksWithoutBitFields",
                   {.width = 1,
                    .bitCount = 16,
                    .infoSize = 108,
                    .masks = masksOf(0xF800, 0x07E0, 0x001F),
                    .pixels = bytesOf({0x00, 0x7C, 0xFF, 0xFF})},
                   {0xFFFF0000}},
        FormatCase{"bits24",
                   {.width = 1,
                    .height = 2,
                    .pixels = bytesOf({0x01, 0x02, 0x03, 0xFF, 0xFF, 0x00, 0x80, 0xFF})},
                   {0xFF8000FF, 0xFF030201}},
        FormatCase{"bits32",
                   {.width = 2,
                    .bitCount = 32,
                    .pixels = bytesOf({0x01, 0x02, 0x03, 0xAA, 0x10, 0x20, 0x30, 0x00})},
                   {0xFF030201, 0xFF302010}},
        FormatCase{"bits32FieldsAfterTheHeader",
                   {.width = 1,
                    .bitCount = 32,
                    .compression = 3,
                    .masks = masksOf(0x000000FF, 0x0000FF00, 0x00FF0000),
                    .pixels = bytesOf({0x01, 0x02, 0x03, 0x04})},
                   {0xFF010203}},
        FormatCase{"bits32FieldsIn56ByteHeader",
                   {.width = 1,
                    .bitCount = 32,
                    .compression = 3,
                    .infoSize = 56,
                    .masks = masksOf(0xFF000000, 0x00FF0000, 0x0000FF00),
                    .pixels = bytesOf({0x01, 0x02, 0x03, 0x04})},
                   {0xFF040302}},
        // Ten bits a channel keep their top eight.
        FormatCase{"bits32FieldsIn124ByteHeader",
                   {.width = 1,
                    .bitCount = 32,
                    .compression = 3,
                    .infoSize = 124,
                    .masks = masksOf(0x3FF00000, 0x000FFC00, 0x000003FF),
                    .pixels = bytesOf({0xFF, 0x03, 0x20, 0x3F})},
                   {0xFFFC00FF}},
        // Runs alternate two indices; five pixels as they are fill three bytes and a pad byte.
        FormatCase{
            "runLength4",
            {.width = 8,
             .bitCount = 4,
             .compression = 2,
             .coloursUsed = 3,
             .palette = kRunLengthPalette,
             .pixels = bytesOf({0x03, 0x1F, 0x00, 0x05, 0x12, 0x01, 0x20, 0x00, 0x00, 0x01})},
            {kC1, kBlack, kC1, kC1, kC2, kC0, kC1, kC2}}),
    [](const auto& test) { return test.param.name; });

TEST(BitmapTest, TopDownRowsAreTheSameRowsTheOtherWayUp) {
    BitmapParts parts{.width = 2,
                      .height = 2,
                      .bitCount = 8,
                      .coloursUsed = 3,
                      .palette = kRunLengthPalette,
                      .pixels = bytesOf({0, 1, 0xFF, 0xFF, 2, 2, 0xFF, 0xFF})};
    EXPECT_EQ(platform::scaledBitmap(bitmapFrom(parts), 2, 2).pixels, (Pixels{kC2, kC2, kC0, kC1}));
    // The same bytes with only the sign changed: the row stored first, 0 1, is now the top one
    // instead of the bottom one.
    parts.height = -2;
    EXPECT_EQ(platform::scaledBitmap(bitmapFrom(parts), 2, 2).pixels, (Pixels{kC0, kC1, kC2, kC2}));
}

struct ScaleCase {
    const char* name;
    std::string bitmap;
    int width;
    int height;
    Pixels pixels;  // top row first
};

void PrintTo(const ScaleCase& value, std::ostream* out) {
    *out << value.name;
}

// Width and height are scaled each on its own, so a picture may shrink one way and grow the other.
// When it grows, a pixel shows the source pixel under its centre: with 2 drawn as 3, the centre of
// pixel 1 falls at 1.5 * 2 / 3 = 1.0, which is source pixel 1, so a row reads 0, 1, 1.
class ScaleTest : public testing::TestWithParam<ScaleCase> {};

// Channels are averaged separately. In shrinkBoth the first cell's reds are 0, 255, 10 and 1: 266
// / 4 is 66.5, which rounds up to 67, 0x43. Its greens sum to 521, and 130.25 gives 0x82. In
// runLengthShrink the first cell mixes two pixels of colour 1 with two left out.
TEST_P(ScaleTest, ShrinksByAveragingAndEnlargesBySampling) {
    const platform::Raster raster =
        platform::scaledBitmap(GetParam().bitmap, GetParam().width, GetParam().height);
    EXPECT_EQ(raster.width, GetParam().width);
    EXPECT_EQ(raster.height, GetParam().height);
    EXPECT_EQ(raster.pixels, GetParam().pixels);
}

// Averages round halves up.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaleTest,
    testing::Values(
        // Each cell averages a 2 x 2 block.
        ScaleCase{"shrinkBoth",
                  picture24(4, 2,
                            {0x000000, 0xFFFFFF, 0x102030, 0x406080,  //
                             0x0A0B0C, 0x01FF02, 0x000000, 0x000003}),
                  2,
                  1,
                  {0xFF438243, 0xFF14202D}},
        // Three columns into two: the first two pixels fall in the first cell.
        ScaleCase{"shrinkUnevenly",
                  picture24(3, 1, {0x000000, 0x0000FF, 0x112233}),
                  2,
                  1,
                  {0xFF000080, 0xFF112233}},
        // Each pixel shown is the source pixel nearest its centre.
        ScaleCase{"enlargeBoth",
                  picture24(2, 2, {0x000001, 0x000002, 0x000003, 0x000004}),
                  3,
                  3,
                  {0xFF000001, 0xFF000002, 0xFF000002,  //
                   0xFF000003, 0xFF000004, 0xFF000004,  //
                   0xFF000003, 0xFF000004, 0xFF000004}},
        ScaleCase{"shrinkAcrossEnlargeDown",
                  picture24(4, 1, {0x000010, 0x000020, 0x0000F0, 0x0000FF}),
                  2,
                  2,
                  {0xFF000018, 0xFF0000F8, 0xFF000018, 0xFF0000F8}},
        ScaleCase{"enlargeAcrossShrinkDown",
                  picture24(1, 2, {0x100000, 0x200000}),
                  2,
                  1,
                  {0xFF180000, 0xFF180000}},
        // Pixels the runs leave out count as colour 0 in their cells' averages.
        ScaleCase{"runLengthShrink",
                  runLengthBitmap(std::string("\x02\x01\0\x01", 4)),
                  2,
                  1,
                  {0xFF483828, kC0}},
        ScaleCase{"runLengthEnlarge",
                  runLengthBitmap(std::string("\x04\x02\0\0\x01\x01\0\x01", 8)),
                  8,
                  4,
                  {kC1, kC1, kC0, kC0, kC0, kC0, kC0, kC0,  //
                   kC1, kC1, kC0, kC0, kC0, kC0, kC0, kC0,  //
                   kC2, kC2, kC2, kC2, kC2, kC2, kC2, kC2,  //
                   kC2, kC2, kC2, kC2, kC2, kC2, kC2, kC2}}),
    [](const auto& test) { return test.param.name; });

struct RunLengthCase {
    const char* name;
    std::string runs;
    std::string pixels;  // palette indices, bottom row first as the runs give them; empty: refused
};

void PrintTo(const RunLengthCase& value, std::ostream* out) {
    *out << value.name;
}

class RunLengthTest : public testing::TestWithParam<RunLengthCase> {};

// Runs that stop early are taken and the rest is filled with index 0, unlike uncompressed pixels
// cut short, which are refused. A run or move that would leave the 4 x 2 picture refuses the whole
// of it: five pixels in a row of four, or a run after two ends of row.
TEST_P(RunLengthTest, EveryPixelIsDefinedOrThePictureRefused) {
    const std::string bitmap = runLengthBitmap(GetParam().runs);
    // Empty can stand for a refusal because a picture that is taken has 4 x 2 = 8 indices.
    if (GetParam().pixels.empty()) {
        EXPECT_FAILURE(platform::scaledBitmap(bitmap, 4, 2), platform::EInvalidGraphic,
                       "Bitmap image is not valid");
        return;
    }
    // The palette's colours, and black rather than whatever memory held for indices it lacks.
    Pixels expected;
    // The indices are bottom row first and the raster top row first, so row 1 is expected before
    // row 0.
    for (int y = 1; y >= 0; --y) {
        for (int x = 0; x < 4; ++x) {
            // Without the cast an index above 0x7F would be negative where char is signed, pass
            // the test against 3 and read before the array.
            const auto index = static_cast<unsigned char>(GetParam().pixels[y * 4 + x]);
            expected.push_back(kOpaque | (index < 3 ? kRunLengthColours[index] : 0));
        }
    }
    EXPECT_EQ(platform::scaledBitmap(bitmap, 4, 2).pixels, expected);
}

// The bytes go in pairs: a count and an index, or 0 followed by 0 for the end of a row, 1 for the
// end of the picture, 2 for a move, and 3 or more for that many indices as they are, padded to an
// even count. In moveSkipsPixels, 0 2 2 1 moves two right and one up, so the run of two lands on
// the last two pixels of the upper row.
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
                    RunLengthCase{"indexPastThePalette", std::string("\x01\x03\x01\x02\0\x01", 6),
                                  std::string("\x03\x02\0\0\0\0\0\0", 8)},
                    RunLengthCase{"runPastTheRow", std::string("\x05\x01", 2), ""},
                    RunLengthCase{"runPastThePicture", std::string("\0\0\0\0\x01\x01", 6), ""},
                    RunLengthCase{"movePastThePicture", std::string("\0\x02\x09\0", 4), ""}),
    [](const auto& test) { return test.param.name; });

TEST(BitmapTest, HugeRunLengthPictureOfFewRunsCostsOnlyWhatIsShown) {
    // 1 MiB of runs: the end of the picture at once, then zeros. Every pixel is left out.
    std::string runs(1 << 20, '\0');
    runs[1] = 1;
    // At 32768 a side there are 2^30 pixels, so storing even one byte for each would take 1 GiB.
    // The raster asked for has only 58,108.
    for (int side : {16384, 32768}) {
        const platform::Raster raster =
            platform::scaledBitmap(runLengthBitmap(runs, side, side), 398, 146);
        EXPECT_EQ(raster.width, 398);
        EXPECT_EQ(raster.height, 146);
        EXPECT_EQ(raster.pixels, Pixels(398 * 146, kC0)) << side;
    }
}

TEST(BitmapTest, IsDrawnAtOneByOneOrMore) {
    const std::string bitmap = makeBitmap(4, 4);
    // One side below 1 is enough. The bitmap itself is valid, so the wrong size is reported as the
    // caller's mistake, std::invalid_argument, and not as a bad picture.
    for (auto [width, height] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-1, 5}}) {
        EXPECT_FAILURE(platform::scaledBitmap(bitmap, width, height), std::invalid_argument,
                       "A picture is drawn at 1 x 1 or more");
    }
    EXPECT_EQ(platform::scaledBitmap(bitmap, 1, 1).pixels.size(), 1u);
}

namespace {

// The headers alone of a 24-bit picture as wide as may be, `rows` high: 96 KiB a row, so 683
// rows need more than 64 MiB and 682 fit.
std::string wideHeaders(int rows) {
    return bitmapFrom({.width = 32768, .height = rows});
}

}  // namespace

TEST(BitmapTest, APictureNeedingMoreThanTheCapIsNotValid) {
    // A row of 98,304 bytes is a multiple of four and needs no padding. 683 rows take 67,141,632
    // bytes against the cap of 67,108,864; 682 take 67,043,328. The pixels are supplied in full,
    // so the cap and not a short file is the reason for the refusal.
    constexpr size_t kRow = 32768 * 3;
    EXPECT_FAILURE(platform::scaledBitmap(wideHeaders(683) + std::string(683 * kRow, '\0'), 1, 1),
                   platform::EInvalidGraphic, "Bitmap image is not valid");
    EXPECT_NO_THROW(platform::scaledBitmap(wideHeaders(682) + std::string(682 * kRow, '\0'), 1, 1));
}

struct ReadBitmapCase {
    const char* name;
    std::string head;      // the file's first bytes
    uint64_t fileSize;     // the file grown to this with a hole; 0: as it is
    std::string expected;  // what comes back; empty: the picture is refused
};

void PrintTo(const ReadBitmapCase& value, std::ostream* out) {
    *out << value.name;
}

class ReadBitmapTest : public testing::TestWithParam<ReadBitmapCase> {};

// Only what the headers say the picture needs is read: a huge file, sparse here, costs no more
// than its picture, and one claiming more than the cap is refused before its pixels are read.
TEST_P(ReadBitmapTest, ReadsOnlyWhatThePictureNeeds) {
    const ReadBitmapCase& c = GetParam();
    TempDir dir;
    dir.write("fn0001.bmp", c.head);
    // The hole reads as zeros without the zeros being written out. Where the file cannot be grown
    // to 100 GiB the case is skipped instead of failed.
    if (c.fileSize != 0 && !TempDir::grow(dir.path() / "fn0001.bmp", c.fileSize)) {
        GTEST_SKIP() << "the file system takes no file this large";
    }
    // Started once the file is in place, so only the read counts against the five seconds, which
    // reading 100 GiB would overrun.
    const auto started = std::chrono::steady_clock::now();
    if (c.expected.empty()) {
        EXPECT_FAILURE(platform::readBitmap(dir.file("fn0001.bmp")), platform::EInvalidGraphic,
                       "Bitmap image is not valid");
    } else {
        const platform::Bytes bytes = platform::readBitmap(dir.file("fn0001.bmp"));
        EXPECT_EQ(std::string(bytes.data(), bytes.size()), c.expected);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// Shifted as uint64_t because 100 * 2^30 is 107,374,182,400, beyond a 32-bit int.
constexpr uint64_t k100GiB = uint64_t{100} << 30;

// The refusals here rest on the start of the file: a wrong signature, too few bytes for the
// headers, or a need above the cap. The cutShort case has its 54 header bytes and 6 more, so it
// comes back as it is, and refusing it is left to scaledBitmap. Bytes past the picture are
// dropped, for run-length data too.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadBitmapTest,
    testing::Values(
        ReadBitmapCase{"asItIs", makeBitmap(398, 146), 0, makeBitmap(398, 146)},
        ReadBitmapCase{"trailingBytesLeftUnread", makeBitmap(5, 3) + "trailing", 0,
                       makeBitmap(5, 3)},
        ReadBitmapCase{"huge", makeBitmap(398, 146), k100GiB, makeBitmap(398, 146)},
        // The headers promise pixels the file holds only as its hole: zeros, read as black.
        ReadBitmapCase{"hugeWithItsPixelsInTheHole", makeBitmap(398, 146).substr(0, 54), k100GiB,
                       makeBitmap(398, 146).substr(0, 54) +
                           std::string(makeBitmap(398, 146).size() - 54, '\0')},
        ReadBitmapCase{"runLength",
                       runLengthBitmap(std::string("\x04\x01\0\0\x04\x02\0\x01", 8)) + "xx", 0,
                       runLengthBitmap(std::string("\x04\x01\0\0\x04\x02\0\x01", 8))},
        // Cut short: read whole, to be refused when checked.
        ReadBitmapCase{"cutShort", makeBitmap(5, 3).substr(0, 60), 0,
                       makeBitmap(5, 3).substr(0, 60)},
        ReadBitmapCase{"overTheCap", wideHeaders(683), k100GiB, ""},
        ReadBitmapCase{"notABitmap", "GIF89a" + std::string(200, '\0'), k100GiB, ""},
        ReadBitmapCase{"shorterThanItsHeaders", makeBitmap(4, 4).substr(0, 30), 0, ""}),
    [](const auto& test) { return test.param.name; });

// Nothing is written to the folder, so the open fails. That gives EFOpenError with the path and
// the reason, not the error for an invalid picture, which keeps a missing file apart from a
// damaged one.
TEST(BitmapTest, AMissingPictureFileIsNamedAsReadFileNamesIt) {
    TempDir dir;
    EXPECT_FAILURE(platform::readBitmap(dir.file("fn0001.bmp")), platform::EFOpenError,
                   "Cannot open file \"" + dir.file("fn0001.bmp") + "\". " +
                       platform::reasonText(platform::FileFailure::NoSuchFile));
}
