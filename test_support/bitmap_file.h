#pragma once

#include <cstdint>
#include <string>

// A Windows bitmap's parts, for building one byte by byte.
struct BitmapParts {
    int width = 1;
    int height = 1;  // negative for rows stored top row first
    int bitCount = 24;
    uint32_t compression = 0;
    uint32_t infoSize = 40;  // 12: the core header, with 16-bit sides and nothing past them
    uint32_t coloursUsed = 0;
    std::string masks{};    // bit fields' masks: after a 40-byte info header, within larger ones
    std::string palette{};  // as stored: 3 bytes an entry after the core header, 4 otherwise
    std::string pixels{};   // as stored, rows padded to four bytes
};

// The file those parts make.
inline std::string bitmapFrom(const BitmapParts& parts) {
    std::string b;
    auto put16 = [&](uint32_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8 & 0xFF));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    const bool core = parts.infoSize == 12;
    const size_t masksAfter = parts.infoSize == 40 ? parts.masks.size() : 0;
    const auto pixelOffset =
        static_cast<uint32_t>(14 + parts.infoSize + masksAfter + parts.palette.size());
    b += "BM";
    put32(pixelOffset + static_cast<uint32_t>(parts.pixels.size()));
    put32(0);
    put32(pixelOffset);
    put32(parts.infoSize);
    if (core) {
        put16(static_cast<uint32_t>(parts.width));
        put16(static_cast<uint32_t>(parts.height));
        put16(1);
        put16(static_cast<uint32_t>(parts.bitCount));
    } else {
        put32(static_cast<uint32_t>(parts.width));
        put32(static_cast<uint32_t>(parts.height));
        put16(1);
        put16(static_cast<uint32_t>(parts.bitCount));
        put32(parts.compression);
        put32(static_cast<uint32_t>(parts.pixels.size()));
        put32(2835);
        put32(2835);
        put32(parts.coloursUsed);
        put32(0);
        b += parts.masks;
        b.resize(14 + parts.infoSize + masksAfter, '\0');
    }
    return b + parts.palette + parts.pixels;
}

// A small uncompressed 24-bit Windows bitmap, for tests that need a valid picture.
inline std::string makeBitmap(int width, int height) {
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    std::string pixels;
    for (uint32_t i = 0; i < pixelBytes; ++i) pixels.push_back(static_cast<char>(i * 7 % 256));
    return bitmapFrom({.width = width, .height = height, .pixels = pixels});
}

// The three colours of runLengthBitmap's palette, as stored, and as 0xRRGGBB.
inline const std::string kRunLengthPalette("\x10\x20\x30\0\x40\x50\x60\0\x70\x80\x90\0", 12);
constexpr uint32_t kRunLengthColours[] = {0x302010, 0x605040, 0x908070};

// A picture, 4 x 2 unless given, 8 bits a pixel, run-length encoded: `runs` as its pixel data,
// a palette of three colours.
inline std::string runLengthBitmap(const std::string& runs, int width = 4, int height = 2) {
    return bitmapFrom({.width = width,
                       .height = height,
                       .bitCount = 8,
                       .compression = 1,
                       .coloursUsed = 3,
                       .palette = kRunLengthPalette,
                       .pixels = runs});
}
