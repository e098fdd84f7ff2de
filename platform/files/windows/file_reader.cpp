#include "platform/files/file_reader.h"

#include <windows.h>

#include <algorithm>

#include "platform/files/file_io.h"
#include "platform/system/errors.h"
#include "platform/system/windows/windows_text.h"

namespace platform {

namespace {

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

FileReader::FileReader(const std::string& name, std::uint64_t maxBytes) : name_(name) {
    // Other readers may share the file but writers may not, so a file is never read while
    // something else is halfway through writing it.
    const HANDLE file = ::CreateFileW(windows::toUtf16(name).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw EFOpenError(fullPath(name), windows::reason(::GetLastError()));
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    LARGE_INTEGER size{};
    // Only files on disk: a device or a pipe may never end. Windows refuses a folder itself.
    DWORD error = ::GetFileType(file) != FILE_TYPE_DISK ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
    if (error == ERROR_SUCCESS && !::GetFileSizeEx(file, &size)) error = ::GetLastError();
    if (error != ERROR_SUCCESS) {
        ::CloseHandle(file);
        throw EFOpenError(fullPath(name), windows::reason(error));
    }
    size_ = static_cast<std::uint64_t>(size.QuadPart);
    if (size_ > maxBytes) {
        ::CloseHandle(file);
        throw EOutOfResources();
    }
}

FileReader::~FileReader() {
    ::CloseHandle(handleOf(handle_));
}

std::size_t FileReader::read(char* into, std::size_t room) {
    // ReadFile counts in DWORDs, so a larger room is filled by the next call.
    const auto piece =
        static_cast<DWORD>(std::min<std::uint64_t>({room, size_ - done_, std::uint64_t{1} << 30}));
    if (piece == 0) return 0;
    DWORD got = 0;
    if (!::ReadFile(handleOf(handle_), into, piece, &got, nullptr)) {
        throw EFOpenError(fullPath(name_), windows::reason(::GetLastError()));
    }
    done_ += got;
    return got;
}

}  // namespace platform
