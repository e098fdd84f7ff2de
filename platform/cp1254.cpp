/*
 * Converts text between Windows-1254 bytes and UTF-16, one code unit per byte, so positions and
 * lengths agree on both sides. Both directions rest on codePoint: toUnicode calls it for a byte,
 * and fromUtf16 searches a table filled from it, so a change to the mapping reaches both.
 */
#include "cp1254.h"

#include <array>

namespace platform::cp1254 {
namespace {

// 0x80..0x9F; the rest of the upper half is Latin-1 apart from the six Turkish letters.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

constexpr char16_t codePoint(unsigned b) {
    if (b >= 0x80 && b < 0xA0) return kHigh[b - 0x80];
    switch (b) {
        case 0xD0:
            return 0x011E;  // Ğ
        case 0xDD:
            return 0x0130;  // İ
        case 0xDE:
            return 0x015E;  // Ş
        case 0xF0:
            return 0x011F;  // ğ
        case 0xFD:
            return 0x0131;  // ı
        case 0xFE:
            return 0x015F;  // ş
        default:
            return static_cast<char16_t>(b);
    }
}

}  // namespace

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = toLower(c);
    return out;
}

char16_t toUnicode(char c) {
    // Without the cast, a signed char such as 0xFE would widen to a huge unsigned value and match
    // no case.
    return codePoint(static_cast<unsigned char>(c));
}

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) out.push_back(toUnicode(c));
    return out;
}

std::string fromUtf16(std::u16string_view text, char unmappable) {
    // Built once, on the first call, and only read afterwards.
    static const auto kReverse = [] {
        std::array<char16_t, 128> table{};  // code points of 0x80..0xFF, searched linearly
        for (unsigned b = 0x80; b < 0x100; ++b) table[b - 0x80] = codePoint(b);
        return table;
    }();
    std::string out;
    out.reserve(text.size());
    // Works by code unit, so a surrogate pair yields `unmappable` twice.
    for (char16_t u : text) {
        char byte = unmappable;
        if (u < 0x80) {
            byte = static_cast<char>(u);
        } else {
            // For ş, U+015F sits at index 126, giving 0x80 + 126 = 0xFE. U+00D0 is not found,
            // since byte 0xD0 stands for Ğ.
            for (unsigned i = 0; i < kReverse.size(); ++i) {
                if (kReverse[i] == u) {
                    byte = static_cast<char>(0x80 + i);
                    break;
                }
            }
        }
        out.push_back(byte);
    }
    return out;
}

}  // namespace platform::cp1254
