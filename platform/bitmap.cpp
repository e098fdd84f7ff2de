#include "platform/bitmap.h"

#include <algorithm>
#include <cstdint>

#include "platform/errors.h"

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

// What the headers of a checked bitmap say.
struct BitmapHeader {
    uint32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    int64_t width = 0;
    int64_t height = 0;  // negative for rows stored top row first
    uint32_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint64_t colours = 0;  // palette entries, for eight bits a pixel or fewer
};

// The headers of `bytes`, after checking that they are sound and that the pixel data they
// promise is all there.
BitmapHeader checkedHeader(std::string_view bytes) {
    require(bytes.size() >= kFileHeaderSize + 12 && bytes.substr(0, 2) == "BM");
    BitmapHeader h;
    h.pixelOffset = read32(bytes, 10);
    h.infoSize = read32(bytes, kFileHeaderSize);
    const uint32_t infoSize = h.infoSize;
    require(infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 ||
            infoSize == 108 || infoSize == 124);
    require(bytes.size() >= kFileHeaderSize + infoSize);

    uint32_t planes = 0;
    uint32_t coloursUsed = 0;
    if (infoSize == 12) {
        h.width = read16(bytes, 18);
        h.height = read16(bytes, 20);
        planes = read16(bytes, 22);
        h.bitCount = read16(bytes, 24);
    } else {
        h.width = static_cast<int32_t>(read32(bytes, 18));
        h.height = static_cast<int32_t>(read32(bytes, 22));
        planes = read16(bytes, 26);
        h.bitCount = read16(bytes, 28);
        h.compression = read32(bytes, 30);
        h.imageSize = read32(bytes, 34);
        coloursUsed = read32(bytes, 46);
    }
    const int64_t width = h.width;
    const int64_t height = h.height < 0 ? -h.height : h.height;
    const uint32_t bitCount = h.bitCount;
    require(width > 0 && width <= kMaxSide && height > 0 && height <= kMaxSide && planes == 1);
    require(bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
            bitCount == 32);
    // Between the headers and the pixels: the three colour masks of a bit-field picture with
    // the short info header, and the palette of a picture of eight bits or fewer.
    uint64_t tables = h.compression == 3 && infoSize == 40 ? 12 : 0;
    if (bitCount <= 8) {
        h.colours = coloursUsed != 0 ? coloursUsed : uint64_t{1} << bitCount;
        require(h.colours <= uint64_t{1} << bitCount);
        tables += h.colours * (infoSize == 12 ? 3 : 4);
    }
    require(h.pixelOffset >= kFileHeaderSize + infoSize + tables && h.pixelOffset <= bytes.size());

    const uint64_t available = bytes.size() - h.pixelOffset;
    switch (h.compression) {
        case 3:  // bit fields, which only pictures of 16 and 32 bits a pixel have
            require(bitCount == 16 || bitCount == 32);
            [[fallthrough]];
        case 0:  // uncompressed
        {
            const uint64_t rowBytes = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
            require(rowBytes * static_cast<uint64_t>(height) <= available);
            break;
        }
        case 1:  // run-length encoded, 8 bits
        case 2:  // run-length encoded, 4 bits
            // Runs are stored bottom row first: a top-down picture cannot be run-length encoded.
            require(bitCount == (h.compression == 1 ? 8u : 4u) && h.height > 0 && h.imageSize > 0 &&
                    h.imageSize <= available);
            break;
        default:
            require(false);
    }
    return h;
}

void put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8 & 0xFF));
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Decodes a run-length stream into rows of one byte a pixel, bottom row first as in the file.
class RunDecoder {
public:
    RunDecoder(std::string_view stream, bool fourBits, uint32_t width, uint32_t height,
               std::string& pixels, size_t firstPixel, uint32_t rowBytes)
        : stream_(stream),
          fourBits_(fourBits),
          width_(width),
          height_(height),
          pixels_(pixels),
          firstPixel_(firstPixel),
          rowBytes_(rowBytes) {}

    void decode() {
        while (at_ + 2 <= stream_.size()) {
            const auto count = byte(at_);
            const auto value = byte(at_ + 1);
            at_ += 2;
            if (count > 0) {
                for (uint32_t k = 0; k < count; ++k) put(fourBits_ ? nibble(value, k) : value);
            } else if (value == 0) {  // end of row
                x_ = 0;
                ++y_;
            } else if (value == 1) {  // end of picture
                return;
            } else if (value == 2) {  // move right and up
                require(at_ + 2 <= stream_.size());
                x_ += byte(at_);
                y_ += byte(at_ + 1);
                at_ += 2;
                require(x_ <= width_ && y_ <= height_);
            } else {  // `value` pixels as they are, padded to a whole 16-bit word
                const uint32_t bytes = fourBits_ ? (value + 1) / 2 : value;
                require(at_ + bytes <= stream_.size());
                for (uint32_t k = 0; k < value; ++k) {
                    put(fourBits_ ? nibble(byte(at_ + k / 2), k) : byte(at_ + k));
                }
                at_ += bytes + (bytes & 1);
            }
        }
    }

private:
    uint32_t byte(size_t at) const { return static_cast<unsigned char>(stream_[at]); }
    static uint32_t nibble(uint32_t pair, uint32_t k) {
        return k % 2 == 0 ? pair >> 4 : pair & 0xF;
    }

    void put(uint32_t colour) {
        require(x_ < width_ && y_ < height_);
        pixels_[firstPixel_ + static_cast<size_t>(y_) * rowBytes_ + x_] = static_cast<char>(colour);
        ++x_;
    }

    std::string_view stream_;
    bool fourBits_;
    uint32_t width_;
    uint32_t height_;
    std::string& pixels_;
    size_t firstPixel_;
    uint32_t rowBytes_;
    size_t at_ = 0;
    uint32_t x_ = 0;
    uint32_t y_ = 0;
};

}  // namespace

void checkBitmap(std::string_view bytes) {
    checkedHeader(bytes);
}

std::string definedBitmap(std::string_view bytes) {
    const BitmapHeader header = checkedHeader(bytes);
    if (header.compression != 1 && header.compression != 2) return std::string(bytes);
    const auto width = static_cast<uint32_t>(header.width);
    const auto height = static_cast<uint32_t>(header.height);
    const uint32_t imageSize = header.imageSize;
    const bool fourBits = header.compression == 2;
    const auto colours = static_cast<uint32_t>(header.colours);

    // Two bytes of runs give at most 255 pixels: a picture much larger than its stream could
    // describe is only a way to ask for memory.
    const uint64_t pixelCount = uint64_t{width} * height;
    require(pixelCount <= std::max<uint64_t>(uint64_t{imageSize} * 256, uint64_t{1} << 20));

    const uint32_t rowBytes = (width + 3) / 4 * 4;
    const size_t paletteAt = kFileHeaderSize + header.infoSize;
    const size_t firstPixel = kFileHeaderSize + 40 + 256 * 4;
    const uint64_t total = firstPixel + uint64_t{rowBytes} * height;
    std::string out;
    out.reserve(static_cast<size_t>(total));
    out += "BM";
    put32(out, static_cast<uint32_t>(total));
    put32(out, 0);
    put32(out, static_cast<uint32_t>(firstPixel));
    put32(out, 40);
    put32(out, width);
    put32(out, height);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);  // uncompressed
    put32(out, 0);
    put32(out, read32(bytes, 38));  // resolution as given
    put32(out, read32(bytes, 42));
    put32(out, 256);
    put32(out, 0);
    // The file's colours, then black for the indices it does not define.
    out.append(bytes.substr(paletteAt, size_t{colours} * 4));
    out.append(size_t{256 - colours} * 4, '\0');
    out.resize(static_cast<size_t>(total), '\0');

    RunDecoder(bytes.substr(header.pixelOffset, imageSize), fourBits, width, height, out,
               firstPixel, rowBytes)
        .decode();
    return out;
}

}  // namespace platform
