/*
 * Finds where an open handle leads and tells whether one path lies below another, bringing both to
 * one spelling before they are compared.
 */
#include "platform/files/windows/final_path.h"

namespace platform::windows {
namespace {

// One spelling of a path: backslashes, no long-path prefix, no trailing separator.
std::wstring plain(std::wstring_view path) {
    std::wstring text(path);
    for (wchar_t& c : text) {
        if (c == L'/') c = L'\\';
    }
    // Tested before the shorter prefix, which it also begins with: \\?\UNC\server\share loses
    // eight characters and becomes \\server\share.
    if (text.starts_with(L"\\\\?\\UNC\\")) {
        text = L"\\\\" + text.substr(8);
    } else if (text.starts_with(L"\\\\?\\") || text.starts_with(L"\\\\.\\")) {
        text = text.substr(4);
    }
    while (text.size() > 1 && text.back() == L'\\') text.pop_back();
    return text;
}

// Case is ignored as the file system ignores it: by the system's own ordinal upper-casing.
bool sameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() &&
           ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::wstring finalPath(HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD needed = ::GetFinalPathNameByHandleW(
            handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
        if (needed == 0) return {};
        // On success the length leaves out the closing null; when the buffer is too small it
        // counts it, so the loop asks again with enough room.
        if (needed < path.size()) {
            path.resize(needed);
            return path;
        }
        path.resize(needed);
    }
}

bool liesWithin(std::wstring_view folder, std::wstring_view file) {
    const std::wstring outer = plain(folder);
    const std::wstring inner = plain(file);
    // A folder does not lie within itself, and an empty path, as finalPath gives on failure, lies
    // in nothing. The length test also keeps the index below in range.
    if (outer.empty() || inner.size() <= outer.size()) return false;
    const bool atSeparator = outer.back() == L'\\' || inner[outer.size()] == L'\\';
    return atSeparator && sameIgnoringCase(std::wstring_view(inner).substr(0, outer.size()), outer);
}

}  // namespace platform::windows
