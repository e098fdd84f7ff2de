/*
 * Reads an int out of text by peeling it from the front. strToInt drops leading spaces, then one
 * sign, then a hexadecimal prefix, and parseDigits must accept everything that is left. An empty
 * result from there becomes the exception, which carries the whole original text, not the
 * remainder.
 */
#include "platform/text/str_to_int.h"

#include <cstdint>
#include <optional>

#include "platform/system/errors.h"
#include "platform/text/cp1254.h"

namespace platform {
namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The magnitude as an unsigned 32-bit pattern, or nothing when the digits are not valid.
std::optional<uint32_t> parseDigits(std::string_view digits, bool hex, bool negative) {
    // Reached by an empty text, and also by a lone sign or prefix such as "-" or "$".
    if (digits.empty()) return std::nullopt;
    if (hex) {
        if (digits.size() > 8) return std::nullopt;
        uint32_t value = 0;
        for (char c : digits) {
            const auto digit = hexDigit(c);
            if (!digit) return std::nullopt;
            value = value << 4 | static_cast<uint32_t>(*digit);
        }
        return value;
    }
    const uint64_t limit = negative ? 2147483648u : 2147483647u;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        // Checked after each digit, so value never exceeds ten times the limit plus 9 and cannot
        // overflow 64 bits, however long the input.
        if (value > limit) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

}  // namespace

int strToInt(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    bool negative = false;
    // The sign comes before the prefix: "-$10" gives -16, while "$-10" fails on the '-'.
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    bool hex = false;
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        hex = true;
        rest.remove_prefix(2);
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        hex = true;
        rest.remove_prefix(1);
    }
    const auto magnitude = parseDigits(rest, hex, negative);
    if (!magnitude) throw EConvertError(cp1254::toUtf8(text));
    // Negating in unsigned arithmetic keeps -2147483648 and negated hex patterns defined.
    return static_cast<int>(negative ? 0u - *magnitude : *magnitude);
}

}  // namespace platform
