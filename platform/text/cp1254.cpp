#include "platform/text/cp1254.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/system/errors.h"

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

std::string plain(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = toPlain(c);
    return out;
}

char16_t toUnicode(char c) {
    return codePoint(static_cast<unsigned char>(c));
}

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) out.push_back(toUnicode(c));
    return out;
}

namespace {

// The code point of every byte, turned round: a direct table below U+0100, where all but 31
// bytes map to their own number, and a sorted one for those 31, so that converting a large text
// costs a few comparisons a character rather than a search of the whole code page.
struct ReverseTables {
    std::array<short, 256> low{};  // the byte for U+0000..U+00FF, or -1
    std::array<char16_t, 32> highPoints{};
    std::array<unsigned char, 32> highBytes{};
    size_t highCount = 0;
};

constexpr ReverseTables kReverse = [] {
    ReverseTables tables;
    for (short& byte : tables.low) byte = -1;
    for (unsigned b = 0; b < 256; ++b) {
        const char16_t u = codePoint(b);
        if (u < 0x100) {
            tables.low[u] = static_cast<short>(b);
            continue;
        }
        size_t at = tables.highCount++;
        for (; at > 0 && tables.highPoints[at - 1] > u; --at) {
            tables.highPoints[at] = tables.highPoints[at - 1];
            tables.highBytes[at] = tables.highBytes[at - 1];
        }
        tables.highPoints[at] = u;
        tables.highBytes[at] = static_cast<unsigned char>(b);
    }
    return tables;
}();

}  // namespace

std::optional<char> fromUnicode(char32_t u) {
    if (u < 0x100) {
        const short byte = kReverse.low[u];
        if (byte < 0) return std::nullopt;
        return static_cast<char>(byte);
    }
    const auto points = kReverse.highPoints.begin();
    const auto end = points + static_cast<std::ptrdiff_t>(kReverse.highCount);
    const auto found = std::lower_bound(points, end, u);
    if (found == end || *found != u) return std::nullopt;
    return static_cast<char>(kReverse.highBytes[static_cast<size_t>(found - points)]);
}

std::string fromUtf16(std::u16string_view text, char unmappable) {
    std::string out;
    out.reserve(text.size());
    for (char16_t u : text) out.push_back(fromUnicode(u).value_or(unmappable));
    return out;
}

std::string toUtf8(std::string_view text) {
    std::string out;
    appendUtf8(out, text);
    return out;
}

namespace {

// Each byte's UTF-8 form: up to three bytes and a fourth that is never used, so that a form is
// written with one four-byte store; and its length.
struct Utf8Forms {
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<unsigned char, 256> length{};
};

constexpr Utf8Forms kUtf8 = [] {
    Utf8Forms forms;
    for (int b = 0; b < 256; ++b) {
        const char16_t u = codePoint(static_cast<unsigned char>(b));
        auto& form = forms.bytes[static_cast<size_t>(b)];
        auto& length = forms.length[static_cast<size_t>(b)];
        if (u < 0x80) {
            form = {static_cast<char>(u), 0, 0, 0};
            length = 1;
        } else if (u < 0x800) {
            form = {static_cast<char>(0xC0 | u >> 6), static_cast<char>(0x80 | (u & 0x3F)), 0, 0};
            length = 2;
        } else {
            form = {static_cast<char>(0xE0 | u >> 12), static_cast<char>(0x80 | (u >> 6 & 0x3F)),
                    static_cast<char>(0x80 | (u & 0x3F)), 0};
            length = 3;
        }
    }
    return forms;
}();

}  // namespace

void appendUtf8(std::string& out, std::string_view text) {
    // Room for the longest form, written through a pointer and cut to what was written.
    const size_t before = out.size();
    out.resize(before + 3 * text.size());
    out.resize(static_cast<size_t>(writeUtf8(out.data() + before, text) - out.data()));
}

char* writeUtf8(char* to, std::string_view text) {
    if (text.empty()) return to;
    // Every byte but the last is written with a four-byte store, which the room for three bytes
    // a byte always holds before the last. Eight bytes are looked at together: their ASCII
    // bytes, the same in UTF-8, are copied at once up to the first that is not, which alone
    // takes its form; an eight-byte store before the last byte fits the room as well.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const last = p + text.size() - 1;
    while (last - p >= 8) {
        uint64_t word = 0;
        std::memcpy(&word, p, 8);
        const uint64_t high = word & 0x8080808080808080u;
        std::memcpy(to, &word, 8);
        if (high == 0) {
            to += 8;
            p += 8;
            continue;
        }
        if constexpr (std::endian::native == std::endian::little) {
            const auto ascii = static_cast<size_t>(std::countr_zero(high) / 8);
            to += ascii;
            p += ascii;
        }
        std::memcpy(to, kUtf8.bytes[*p].data(), 4);
        to += kUtf8.length[*p];
        ++p;
    }
    for (; p < last; ++p) {
        std::memcpy(to, kUtf8.bytes[*p].data(), 4);
        to += kUtf8.length[*p];
    }
    std::memcpy(to, kUtf8.bytes[*last].data(), kUtf8.length[*last]);
    return to + kUtf8.length[*last];
}

std::optional<Utf8Character> utf8CharacterAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC0 ? 2
                                         : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) return std::nullopt;
    char32_t u = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        u = u << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < kSmallest[length] || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return std::nullopt;
    return Utf8Character{u, length};
}

std::string fromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto decoded = utf8CharacterAt(text, i);
        if (!decoded) throw EEncodingError();
        const auto [u, length] = *decoded;
        const std::optional<char> byte = fromUnicode(u);
        if (!byte) throw EEncodingError(std::string(text.substr(i, length)), u);
        out.push_back(*byte);
        i += length;
    }
    return out;
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto decoded = utf8CharacterAt(text, i);
        const size_t length = decoded ? decoded->length : 1;
        if (decoded) {
            out.append(text.substr(i, length));
        } else {
            out += "\xEF\xBF\xBD";  // U+FFFD
        }
        i += length;
    }
    return out;
}

}  // namespace platform::cp1254
