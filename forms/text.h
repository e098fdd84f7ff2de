#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/cp1254.h"

// The windows show and take Unicode; the system's texts are Windows-1254 bytes.
namespace forms {

inline QString toQString(std::string_view bytes) {
    const std::u16string unicode = platform::cp1254::toUtf16(bytes);
    return QString::fromUtf16(unicode.data(), static_cast<qsizetype>(unicode.size()));
}

// A character the code page lacks becomes NUL, which no dictionary line holds, so it can match
// nothing.
inline std::string fromQString(const QString& text) {
    return platform::cp1254::fromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                            static_cast<size_t>(text.size())),
        '\0');
}

}  // namespace forms
