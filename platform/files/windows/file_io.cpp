// Saving on Windows: the same promises as file_io.cpp keeps on POSIX,
// through the wide (UTF-16) calls so that names in any language work.
#include "platform/files/file_io.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <iterator>
#include <random>

#include "platform/files/windows/windows_file.h"
#include "platform/system/errors.h"
#include "platform/system/windows/windows_text.h"

namespace platform {

namespace {

using windows::Handle;
using windows::writeAll;

// WriteFile counts in DWORDs, so larger writes go in pieces.
constexpr DWORD kPiece = DWORD{1} << 30;

[[noreturn]] void failCreate(const std::string& name, DWORD error) {
    throw EFCreateError(fullPath(name), windows::reason(error));
}

// The file a symbolic link leads to, so that saving replaces that file and keeps the link; any
// other name as it is.
std::wstring saveTarget(const std::wstring& name) {
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return name;
    Handle file(::CreateFileW(name.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) return name;  // a dangling link: saving creates the file in its place
    std::wstring target(MAX_PATH, L'\0');
    for (;;) {
        const DWORD needed = ::GetFinalPathNameByHandleW(
            file.get(), target.data(), static_cast<DWORD>(target.size()), FILE_NAME_NORMALIZED);
        if (needed == 0) return name;
        if (needed < target.size()) {
            target.resize(needed);
            return target;
        }
        target.resize(needed);
    }
}

// Creates a new file beside `target` for writing by this process alone. Returns
// INVALID_HANDLE_VALUE with the system's error code set when the folder takes no new file.
HANDLE createTemporary(const std::wstring& target, std::wstring& temporary) {
    const size_t slash = target.find_last_of(L"\\/");
    const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    const std::wstring prefix =
        target.substr(0, nameStart) + L"." + target.substr(nameStart) + L".";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t suffix[16];
        std::swprintf(suffix, std::size(suffix), L"%06x", random() & 0xFFFFFFu);
        temporary = prefix + suffix;
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;  // the last error says the name was taken
}

// A folder that takes no new file may still hold a file that may be written: it is rewritten
// where it stands, every write checked, which gives up the all-or-nothing promise but not the
// save. Returns false with the system's error code set.
bool writeInPlace(const std::wstring& target, std::string_view bytes) {
    Handle file(::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() && writeAll(file.get(), bytes) && ::SetEndOfFile(file.get()) &&
           ::FlushFileBuffers(file.get()) && file.close();
}

}  // namespace

bool windows::writeAll(HANDLE file, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD put = 0;
        const auto piece = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kPiece));
        if (!::WriteFile(file, bytes.data() + done, piece, &put, nullptr)) return false;
        if (put == 0) {  // a disk file takes something or fails; never loop forever
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += put;
    }
    return true;
}

bool windows::writeTemporaryBeside(const std::wstring& target, std::string_view bytes,
                                   std::wstring& temporary) {
    std::wstring name;
    Handle file(createTemporary(target, name));
    if (!file.valid()) return false;
    temporary = name;
    if (writeAll(file.get(), bytes) && ::FlushFileBuffers(file.get()) && file.close()) return true;
    const DWORD error = ::GetLastError();
    if (file.valid()) file.close();  // an open file cannot be deleted
    ::DeleteFileW(temporary.c_str());
    ::SetLastError(error);
    return false;
}

std::string fullPath(const std::string& name) {
    return windows::toUtf8(windows::fullPath(windows::toUtf16(name)));
}

namespace {

// The file saving `name` replaces; `exists` says whether it is there. A folder is not replaced,
// and a read-only file stays as it is: creating either anew would be refused the same way.
std::wstring checkedSaveTarget(const std::string& name, bool& exists) {
    std::wstring target = saveTarget(windows::toUtf16(name));
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        failCreate(name, ERROR_ACCESS_DENIED);
    return target;
}

}  // namespace

void writeFile(const std::string& name, std::string_view bytes) {
    bool exists = false;
    const std::wstring target = checkedSaveTarget(name, exists);
    std::wstring temporary;
    if (!windows::writeTemporaryBeside(target, bytes, temporary)) {
        const DWORD error = ::GetLastError();
        if (!temporary.empty() || error != ERROR_ACCESS_DENIED || !exists) failCreate(name, error);
        if (!writeInPlace(target, bytes)) failCreate(name, ::GetLastError());
        return;
    }
    // Renaming over the old file is one step: a failure leaves the old file whole.
    if (!::MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        failCreate(name, error);
    }
}

StagedFile::StagedFile(const std::string& name, std::string_view bytes) : name_(name) {
    bool exists = false;
    const std::wstring target = checkedSaveTarget(name, exists);
    std::wstring temporary;
    if (!windows::writeTemporaryBeside(target, bytes, temporary))
        failCreate(name, ::GetLastError());
    target_ = windows::toUtf8(target);
    temporary_ = windows::toUtf8(temporary);
}

void StagedFile::putInPlace() {
    if (!::MoveFileExW(windows::toUtf16(temporary_).c_str(), windows::toUtf16(target_).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        discard();
        failCreate(name_, error);
    }
    temporary_.clear();
}

void StagedFile::discard() noexcept {
    if (!temporary_.empty()) ::DeleteFileW(windows::toUtf16(temporary_).c_str());
    temporary_.clear();
}

}  // namespace platform

namespace platform {

bool fileMissing(const std::string& name) {
    if (::GetFileAttributesW(windows::toUtf16(name).c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool nameTaken(const std::string& name) {
    // GetFileAttributesW looks at a link itself, never at its target, so a link to nothing is
    // found as fileMissing finds it.
    return !fileMissing(name);
}

}  // namespace platform
