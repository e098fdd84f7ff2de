#pragma once

#include <QString>
#include <string>
#include <string_view>

// The windows' texts are UTF-8; Qt's are UTF-16.
namespace qtface {

inline QString toQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::u16string_view utf16Of(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

}  // namespace qtface
