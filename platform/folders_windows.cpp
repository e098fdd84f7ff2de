#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/folders_system.h"
#include "platform/windows_file.h"
#include "platform/windows_text.h"

namespace platform {

std::string accountHomeFolder() {
    const wchar_t* profile = _wgetenv(L"USERPROFILE");
    return profile != nullptr ? windows::toUtf8(profile) : std::string();
}

void createFileWhole(const std::string& target, const Bytes& bytes) {
    const std::filesystem::path path = std::filesystem::path(windows::toUtf16(target));
    const std::wstring temporary =
        (path.parent_path() / (L"." + path.filename().wstring() + L".new")).wstring();
    auto fail = [&](DWORD code) {
        ::DeleteFileW(temporary.c_str());
        throw EFCreateError(fullPath(target), windows::reason(code));
    };
    windows::Handle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throw EFCreateError(fullPath(target), windows::reason(::GetLastError()));
    if (!windows::writeAll(file.get(), std::string_view(bytes.data(), bytes.size())) ||
        !::FlushFileBuffers(file.get())) {
        const DWORD code = ::GetLastError();
        file.close();  // an open file cannot be deleted
        fail(code);
    }
    if (!file.close()) fail(::GetLastError());
    // Without MOVEFILE_REPLACE_EXISTING the move refuses a name that is taken.
    if (!::MoveFileExW(temporary.c_str(), path.wstring().c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) return;
        throw EFCreateError(fullPath(target), windows::reason(code));
    }
}

}  // namespace platform
