#pragma once

#include <cstdint>
#include <string>

// A small uncompressed 24-bit Windows bitmap, for tests that need a valid picture.
inline std::string makeBitmap(int width, int height) {
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    std::string b;
    auto put16 = [&](uint32_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8 & 0xFF));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    b += "BM";
    put32(54 + pixelBytes);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<uint32_t>(width));
    put32(static_cast<uint32_t>(height));
    put16(1);
    put16(24);
    put32(0);
    put32(pixelBytes);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (uint32_t i = 0; i < pixelBytes; ++i) b.push_back(static_cast<char>(i * 7 % 256));
    return b;
}

// A 4 x 2 picture, 8 bits a pixel, run-length encoded: `runs` as its pixel data, a palette of
// three colours.
inline std::string runLengthBitmap(const std::string& runs) {
    std::string b = makeBitmap(4, 2).substr(0, 54);
    b[28] = 8;  // bits a pixel
    b[30] = 1;  // run-length encoded, 8 bits
    b[34] = static_cast<char>(runs.size());
    b[46] = 3;  // colours used
    b[10] = 54 + 12;
    b += std::string("\x10\x20\x30\0\x40\x50\x60\0\x70\x80\x90\0", 12);
    b[2] = static_cast<char>(b.size() + runs.size());
    return b + runs;
}
