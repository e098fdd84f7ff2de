#include <windows.h>
// shlobj.h needs windows.h before it.
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/files/file_io.h"
#include "platform/files/folders_system.h"
#include "platform/files/utf8_path.h"
#include "platform/files/windows/windows_file.h"
#include "platform/system/errors.h"
#include "platform/system/windows/windows_text.h"

namespace platform {
namespace {

std::string environmentValue(const char* name) {
    // The wide form: the narrow one gives the value in the local code page.
    const wchar_t* value = _wgetenv(windows::toUtf16(name).c_str());
    return value != nullptr ? windows::toUtf8(value) : std::string();
}

// The roaming application data folder, or "".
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

}  // namespace

UserEnvironment userEnvironment() {
    // HOME and XDG_DATA_HOME, which a Unix-like shell may set, name no folder here.
    return {{"APPDATA", roamingAppData()}};
}

std::string programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return windows::toUtf8(std::filesystem::path(path).parent_path().wstring());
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

const char* const kUserFolderInHelp = "%APPDATA%\\Marudin";
// A Windows release keeps the sample beside the programs.
const bool kSampleBesidePrograms = true;

ENoUserFolder::ENoUserFolder()
    : Exception("Cannot find the per-user folder: APPDATA is not an absolute path") {}

std::string userFolder(const UserEnvironment& environment) {
    const std::string appData = variable(environment, "APPDATA");
    if (pathOf(appData).is_absolute()) return fileIn(appData, "Marudin");
    throw ENoUserFolder();
}

}  // namespace platform
