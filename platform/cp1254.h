#pragma once

#include <string>
#include <string_view>

// Windows-1254 (Turkish) text: the code page of every dictionary file and built-in text.
// Text is kept as bytes; these helpers lower-case it the way the system does and convert it to
// and from Unicode for display and input.
namespace platform::cp1254 {

// The system's lower-casing of one byte. Never changes the length of a text: I and İ both
// lower to i, ı stays ı, and bytes without a small form stay as they are.
char toLower(char c);
std::string lowered(std::string_view text);

// The Unicode code point of a byte. The five bytes the code page leaves undefined map to the
// code point of the same number, so every byte converts and converts back.
char16_t toUnicode(char c);
std::u16string toUtf16(std::string_view text);

// The byte for a UTF-16 text; a character the code page lacks becomes `unmappable`.
std::string fromUtf16(std::u16string_view text, char unmappable);

}  // namespace platform::cp1254
