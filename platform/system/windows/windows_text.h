#pragma once

#include <string>
#include <string_view>

// Windows only. The program keeps every text, file names included, in UTF-8; Windows' wide
// calls take UTF-16, so names are converted right at the call and the system's answers back.
namespace platform::windows {

std::wstring toUtf16(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

// The system's text for a GetLastError() code, in UTF-8, without the trailing spaces, line
// breaks and full stops that would clash with the message around it.
std::string reason(unsigned long code);

// The full path of a name, as GetFullPathNameW resolves it against the current folder.
std::wstring fullPath(const std::wstring& name);

}  // namespace platform::windows
