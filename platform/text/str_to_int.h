#pragma once

#include <string_view>

namespace platform {

// The platform's string-to-integer conversion: leading spaces, an optional sign, then decimal
// digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing may follow. A
// decimal value must fit in 32 bits; a hexadecimal one has at most eight digits and is taken as
// a 32-bit pattern ("$FFFFFFFF" is -1). Anything else fails with EConvertError.
int strToInt(std::string_view text);

}  // namespace platform
