// Any text to strToInt: the value or the failure must be that of a plain parser written from
// the number rules, and a value must convert back from its own decimal form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_common.h"
#include "platform/system/errors.h"
#include "platform/text/cp1254.h"
#include "platform/text/str_to_int.h"

namespace {

// Leading spaces, an optional sign, then decimal digits within 32 bits, or one to eight hex
// digits after "$", "x", "X", "0x" or "0X" taken as a 32-bit pattern; nothing else.
std::optional<int32_t> referenceValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    } else if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    }
    const std::string_view digits = text.substr(i);
    if (digits.empty()) return std::nullopt;

    if (hex) {
        if (digits.size() > 8) return std::nullopt;
        constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
        uint32_t pattern = 0;
        for (const char c : digits) {
            const size_t at = kHexDigits.find(c);
            if (at == std::string_view::npos) return std::nullopt;
            pattern = pattern * 16 + static_cast<uint32_t>(at < 16 ? at : at - 6);
        }
        if (negative) pattern = 0u - pattern;
        return static_cast<int32_t>(pattern);
    }

    std::string_view significant = digits;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    while (significant.size() > 1 && significant.front() == '0') significant.remove_prefix(1);
    if (significant.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (const char c : significant) value = value * 10 + (c - '0');
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<int32_t> expected = referenceValue(text);
    try {
        const int value = platform::strToInt(text);
        fuzz::check(expected.has_value(), "strToInt accepted a text that is not a number");
        fuzz::check(value == *expected, "strToInt gave another value");
        fuzz::check(platform::strToInt(std::to_string(value)) == value,
                    "a value does not convert back from its decimal form");
    } catch (const platform::EConvertError& e) {
        fuzz::check(!expected.has_value(), "strToInt refused a number");
        fuzz::check(
            e.message() == "'" + platform::cp1254::toUtf8(text) + "' is not a valid integer value",
            "wrong message for a text that is not a number");
    } catch (...) {
        fuzz::fail("strToInt failed with something other than EConvertError");
    }
    return 0;
}
