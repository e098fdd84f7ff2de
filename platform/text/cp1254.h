#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Windows-1254 (Turkish) text: the code page of every dictionary file and built-in text.
// Text is kept as bytes; these helpers lower-case it the way the system does and convert it to
// and from Unicode for display and input.
namespace platform::cp1254 {

namespace detail {

constexpr unsigned char lowerOf(unsigned b) {
    if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 0x20);
    switch (b) {
        case 0x8A:
            return 0x9A;  // Š
        case 0x8C:
            return 0x9C;  // Œ
        case 0x9F:
            return 0xFF;  // Ÿ
        case 0xD7:
            return 0xD7;  // × has no small form
        case 0xDD:
            return 'i';  // İ
        default:
            break;
    }
    if (b >= 0xC0 && b <= 0xDE) return static_cast<unsigned char>(b + 0x20);
    return static_cast<unsigned char>(b);
}

inline constexpr auto kLower = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned b = 0; b < 256; ++b) table[b] = lowerOf(b);
    return table;
}();

}  // namespace detail

namespace detail {

// The plain letter a lowered accented letter is read as when accents are ignored: Turkish
// ç ğ ı ö ş ü as much as the Elvish â ê î ô û and ë.
constexpr unsigned char plainOf(unsigned b) {
    constexpr const char* kLetters =
        "aaaaaa"
        "\xe6"
        "ceeeeiiii"
        "gnooooo"
        "\xf7"
        "ouuuu"
        "isy";
    if (b >= 0xE0) return static_cast<unsigned char>(kLetters[b - 0xE0]);
    if (b == 0x9A) return 's';  // š
    return static_cast<unsigned char>(b);
}

inline constexpr auto kPlain = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned b = 0; b < 256; ++b) table[b] = plainOf(lowerOf(b));
    return table;
}();

}  // namespace detail

// The system's lower-casing of one byte. Never changes the length of a text: I and İ both
// lower to i, ı stays ı, and bytes without a small form stay as they are. Inline: the search
// lowers every byte it compares.
inline char toLower(char c) {
    return static_cast<char>(detail::kLower[static_cast<unsigned char>(c)]);
}
std::string lowered(std::string_view text);

// One byte lowered and read without its accent: á, â, ä and A all become a. Comparing such
// bytes is how a query finds an entry it differs from only in accents.
inline char toPlain(char c) {
    return static_cast<char>(detail::kPlain[static_cast<unsigned char>(c)]);
}
std::string plain(std::string_view text);

// The system's one comparison with case ignored, for every find and search: `text` begins with
// `loweredPrefix`, which is already lowered.
inline bool beginsWithLowered(std::string_view text, std::string_view loweredPrefix) {
    if (text.size() < loweredPrefix.size()) return false;
    for (size_t i = 0; i < loweredPrefix.size(); ++i) {
        if (toLower(text[i]) != loweredPrefix[i]) return false;
    }
    return true;
}

inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (toLower(a[i]) != toLower(b[i])) return false;
    }
    return true;
}

// Hashing texts with case ignored, for hash tables of entries.
struct HashIgnoringCase {
    size_t operator()(std::string_view text) const noexcept {
        size_t hash = 14695981039346656037u;
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(toLower(c))) * 1099511628211u;
        return hash;
    }
};

// The Unicode code point of a byte. The five bytes the code page leaves undefined map to the
// code point of the same number, so every byte converts and converts back.
char16_t toUnicode(char c);
std::u16string toUtf16(std::string_view text);

// The byte for a code point, or nothing for a character the code page lacks.
std::optional<char> fromUnicode(char32_t codePoint);

// The bytes for a UTF-16 text; a character the code page lacks becomes `unmappable`.
std::string fromUtf16(std::u16string_view text, char unmappable);

struct Utf8Character {
    char32_t codePoint;
    size_t length;  // in bytes
};

// The UTF-8 character that starts at text[at], or nothing for bytes that are not UTF-8: a bad
// lead or continuation byte, a cut-short sequence, an overlong form, a surrogate or a value past
// Unicode.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, size_t at);

// UTF-8 for a text, and back. A character the code page lacks, or bytes that are not UTF-8,
// fail with EEncodingError rather than turn silently into another character.
std::string toUtf8(std::string_view text);
void appendUtf8(std::string& out, std::string_view text);
// Writes the UTF-8 form of `text` at `to`, which must have room for three bytes for each of
// text's, and returns where it ends.
char* writeUtf8(char* to, std::string_view text);
std::string fromUtf8(std::string_view text);

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD.
std::string validUtf8(std::string_view text);

}  // namespace platform::cp1254
