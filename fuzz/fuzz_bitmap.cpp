// Any bytes decoded at a single pixel: that may only fail with EInvalidGraphic, and a picture it
// accepts must hold, by a reading of its headers made here, all the pixel data those headers
// promise. An accepted picture is then decoded at small sizes, shrunk or enlarged, and a small one
// at its own size too: it comes out at that size, every pixel opaque, and only a run-length
// picture may yet be refused, for its runs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_common.h"
#include "platform/picture/bitmap.h"
#include "platform/system/errors.h"

namespace {

// Little-endian fields, read byte by byte; `at` must be checked by the caller.
uint64_t field(const uint8_t* data, size_t at, size_t width) {
    uint64_t value = 0;
    for (size_t i = width; i-- > 0;) value = value << 8 | data[at + i];
    return value;
}

// What checkAccepted reads of a picture.
struct Accepted {
    bool runLength = false;
    int64_t width = 0;
    uint64_t height = 0;
};

// Checks an accepted picture's headers.
Accepted checkAccepted(const uint8_t* data, size_t size) {
    fuzz::check(size >= 26 && data[0] == 'B' && data[1] == 'M', "accepted without a file header");
    const uint64_t pixelOffset = field(data, 10, 4);
    const uint64_t infoSize = field(data, 14, 4);
    fuzz::check(14 + infoSize <= size, "accepted with the info header cut short");
    fuzz::check(pixelOffset >= 14 + infoSize, "accepted with pixels inside the headers");
    fuzz::check(pixelOffset <= size, "accepted with the pixels past the end");

    const bool core = infoSize == 12;
    const int64_t width = core ? static_cast<int64_t>(field(data, 18, 2))
                               : static_cast<int32_t>(static_cast<uint32_t>(field(data, 18, 4)));
    const int64_t signedHeight =
        core ? static_cast<int64_t>(field(data, 20, 2))
             : static_cast<int32_t>(static_cast<uint32_t>(field(data, 22, 4)));
    const uint64_t bitCount = field(data, core ? 24 : 28, 2);
    const uint64_t compression = core ? 0 : field(data, 30, 4);
    const uint64_t imageSize = core ? 0 : field(data, 34, 4);
    fuzz::check(width > 0 && signedHeight != 0, "accepted an empty picture");
    const uint64_t height = static_cast<uint64_t>(signedHeight < 0 ? -signedHeight : signedHeight);
    fuzz::check(bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                    bitCount == 24 || bitCount == 32,
                "accepted an unknown pixel size");

    const uint64_t available = size - pixelOffset;
    if (compression == 0 || compression == 3) {
        // Rows of whole 32-bit words; divided, so that no size overflows.
        const uint64_t bitsPerRow = static_cast<uint64_t>(width) * bitCount;
        const uint64_t rowBytes = (bitsPerRow + 31) / 32 * 4;
        fuzz::check(rowBytes <= available / height, "accepted with pixel rows past the end");
    } else if (compression == 1 || compression == 2) {
        fuzz::check(imageSize > 0 && imageSize <= available,
                    "accepted with run-length data past the end");
    } else {
        fuzz::fail("accepted an unknown compression");
    }
    return {compression == 1 || compression == 2, width, height};
}

void checkDecoded(std::string_view bytes, bool runLength, int width, int height) {
    try {
        const platform::Raster raster = platform::scaledBitmap(bytes, width, height);
        fuzz::check(raster.width == width && raster.height == height &&
                        raster.pixels.size() == static_cast<size_t>(width) * height,
                    "decoded at another size than asked");
        for (const uint32_t pixel : raster.pixels) {
            fuzz::check(pixel >> 24 == 0xFF, "decoded a pixel that is not opaque");
        }
    } catch (const platform::EInvalidGraphic& e) {
        fuzz::check(e.message() == "Bitmap image is not valid", "wrong message for bad runs");
        fuzz::check(runLength, "refused to decode an uncompressed picture the check accepted");
    } catch (...) {
        fuzz::fail("scaledBitmap failed with something other than EInvalidGraphic");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        platform::scaledBitmap(bytes, 1, 1);
    } catch (const platform::EInvalidGraphic& e) {
        fuzz::check(e.message() == "Bitmap image is not valid", "wrong message for a bad bitmap");
        return 0;
    } catch (...) {
        fuzz::fail("scaledBitmap failed with something other than EInvalidGraphic");
    }
    const Accepted picture = checkAccepted(data, size);
    checkDecoded(bytes, picture.runLength, 7, 5);
    checkDecoded(bytes, picture.runLength, 40, 1);
    // At its own size a picture is copied rather than averaged: another way through.
    if (picture.width <= 256 && picture.height <= 256) {
        checkDecoded(bytes, picture.runLength, static_cast<int>(picture.width),
                     static_cast<int>(picture.height));
    }
    return 0;
}
