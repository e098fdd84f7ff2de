#include <windows.h>
// shlobj.h needs windows.h before it.
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/folders_system.h"
#include "platform/windows_file.h"
#include "platform/windows_text.h"

namespace platform {

std::string environmentValue(const char* name) {
    // The wide form: the narrow one gives the value in the local code page.
    const wchar_t* value = _wgetenv(windows::toUtf16(name).c_str());
    return value != nullptr ? windows::toUtf8(value) : std::string();
}

std::string accountHomeFolder() {
    return environmentValue("USERPROFILE");
}

std::string roamingAppData() {
    wchar_t* path = nullptr;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) {
        std::string folder = windows::toUtf8(path);
        ::CoTaskMemFree(path);
        return folder;
    }
    ::CoTaskMemFree(path);  // freed whether the call succeeded or not
    return environmentValue("APPDATA");
}

void createFileWhole(const std::string& target, const Bytes& bytes) {
    const std::wstring path = windows::toUtf16(target);
    std::wstring temporary;
    if (!windows::writeTemporaryBeside(path, std::string_view(bytes.data(), bytes.size()),
                                       temporary)) {
        const DWORD code = ::GetLastError();
        throw EFCreateError(fullPath(target), windows::reason(code));
    }
    // Without MOVEFILE_REPLACE_EXISTING the move refuses a name that is taken.
    if (!::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) return;
        throw EFCreateError(fullPath(target), windows::reason(code));
    }
}

}  // namespace platform
