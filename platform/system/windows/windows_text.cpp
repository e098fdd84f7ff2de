/*
 * Wraps the Windows calls that convert text, word error codes and resolve paths, so that callers
 * handle only standard strings. Each conversion calls the system twice, first to measure and then
 * to fill a string of that size.
 */
#include "platform/system/windows/windows_text.h"

#include <windows.h>

#include <utility>

#include "platform/system/errors.h"

namespace platform::windows {

std::wstring toUtf16(std::string_view utf8) {
    // The system call rejects a length of 0, so empty text is answered here.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring utf16(
        static_cast<size_t>(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, utf16.data(),
                          static_cast<int>(utf16.size()));
    return utf16;
}

std::string toUtf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    std::string utf8(static_cast<size_t>(::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size,
                                                               nullptr, 0, nullptr, nullptr)),
                     '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(),
                          static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::string reason(unsigned long code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`, hence
    // the cast and the LocalFree. IGNORE_INSERTS leaves placeholders such as %1 as they are, since
    // no arguments are passed.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result;
    if (length == 0) {
        result = "System error " + std::to_string(code);  // a code the system has no text for
    } else {
        result = toUtf8(std::wstring_view(text, length));
        ::LocalFree(text);
    }
    return trimmedReason(std::move(result));
}

std::wstring fullPath(const std::wstring& name) {
    // The size asked for first may grow if the current folder changes in between.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD needed =
            ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
        if (needed == 0) return name;
        // On success the count leaves out the terminating null; when the buffer is too small it
        // includes it. A path of 300 characters first gives 301, then 300 in a buffer of 301,
        // which ends the loop.
        if (needed < path.size()) {
            path.resize(needed);
            return path;
        }
        path.resize(needed);
    }
}

}  // namespace platform::windows
