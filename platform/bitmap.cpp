#include "bitmap.h"

#include <cstdint>

#include "errors.h"

namespace platform {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr int64_t kMaxSide = 1 << 15;

uint32_t read16(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

uint32_t read32(std::string_view b, size_t at) {
    return read16(b, at) | read16(b, at + 2) << 16;
}

void require(bool condition) {
    if (!condition) throw EInvalidGraphic();
}

}  // namespace

void checkBitmap(std::string_view bytes) {
    require(bytes.size() >= kFileHeaderSize + 12 && bytes.substr(0, 2) == "BM");
    const uint32_t pixelOffset = read32(bytes, 10);
    const uint32_t infoSize = read32(bytes, kFileHeaderSize);
    require(infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 ||
            infoSize == 108 || infoSize == 124);
    require(bytes.size() >= kFileHeaderSize + infoSize);

    int64_t width = 0;
    int64_t height = 0;
    uint32_t planes = 0;
    uint32_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint32_t coloursUsed = 0;
    if (infoSize == 12) {
        width = read16(bytes, 18);
        height = read16(bytes, 20);
        planes = read16(bytes, 22);
        bitCount = read16(bytes, 24);
    } else {
        width = static_cast<int32_t>(read32(bytes, 18));
        height = static_cast<int32_t>(read32(bytes, 22));
        planes = read16(bytes, 26);
        bitCount = read16(bytes, 28);
        compression = read32(bytes, 30);
        imageSize = read32(bytes, 34);
        coloursUsed = read32(bytes, 46);
    }
    if (height < 0) height = -height;  // top-down rows
    require(width > 0 && width <= kMaxSide && height > 0 && height <= kMaxSide && planes == 1);
    require(bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
            bitCount == 32);
    // Between the headers and the pixels: the three colour masks of a bit-field picture with
    // the short info header, and the palette of a picture of eight bits or fewer.
    uint64_t tables = compression == 3 && infoSize == 40 ? 12 : 0;
    if (bitCount <= 8) {
        const uint64_t colours = coloursUsed != 0 ? coloursUsed : uint64_t{1} << bitCount;
        require(colours <= uint64_t{1} << bitCount);
        tables += colours * (infoSize == 12 ? 3 : 4);
    }
    require(pixelOffset >= kFileHeaderSize + infoSize + tables && pixelOffset <= bytes.size());

    const uint64_t available = bytes.size() - pixelOffset;
    switch (compression) {
        case 0:  // uncompressed
        case 3:  // bit fields
        {
            const uint64_t rowBytes = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
            require(rowBytes * static_cast<uint64_t>(height) <= available);
            break;
        }
        case 1:  // run-length encoded, 8 bits
        case 2:  // run-length encoded, 4 bits
            require(bitCount == (compression == 1 ? 8u : 4u) && imageSize > 0 &&
                    imageSize <= available);
            break;
        default:
            require(false);
    }
}

}  // namespace platform
