// Saving on Windows: the same promises as file_io.cpp keeps on POSIX,
// through the wide (UTF-16) calls so that names in any language work.
#include "platform/files/file_io.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <random>

#include "platform/files/windows/final_path.h"
#include "platform/files/windows/windows_file.h"
#include "platform/system/errors.h"
#include "platform/system/windows/windows_text.h"

namespace platform {

namespace {

using windows::Handle;
using windows::writeAll;

// WriteFile counts in DWORDs, so larger writes go in pieces.
constexpr DWORD kPiece = DWORD{1} << 30;

// The error a save fails with when what it opened lies outside the folder it was named in.
constexpr DWORD kOutsideFolder = 0x20000000 | 1;  // an application's own code, never the system's

[[noreturn]] void failCreate(const std::string& name, DWORD error) {
    throw EFCreateError(fullPath(name), error == kOutsideFolder
                                            ? "It is a link to a file outside its folder"
                                            : windows::reason(error));
}

// The final path of the folder `name` is in, or "" when it cannot be opened (saving then fails
// on its own).
std::wstring folderOf(const std::wstring& name) {
    const size_t slash = name.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"." : name.substr(0, slash + 1);
    Handle handle(::CreateFileW(folder.c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return handle.valid() ? windows::finalPath(handle.get()) : std::wstring();
}

// The file a symbolic link leads to, so that saving replaces that file and keeps the link; any
// other name as it is. A link whose target lies outside `folder` fails with kOutsideFolder.
std::wstring saveTarget(const std::wstring& name, const std::wstring& folder, DWORD& error) {
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return name;
    Handle file(::CreateFileW(name.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) return name;  // a dangling link: saving creates the file in its place
    const std::wstring target = windows::finalPath(file.get());
    if (target.empty()) return name;
    if (!windows::liesWithin(folder, target)) error = kOutsideFolder;
    return target;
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
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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
                                   std::wstring& temporary, const std::wstring& folder) {
    std::wstring name;
    Handle file(createTemporary(target, name));
    if (!file.valid()) return false;
    // What was made is checked, not the name it was made by: a junction swapped into the name
    // meanwhile must not have a file made elsewhere. Such a file is removed through its handle.
    if (!folder.empty() && !liesWithin(folder, finalPath(file.get()))) {
        FILE_DISPOSITION_INFO remove{TRUE};
        ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &remove, sizeof remove);
        file.close();
        ::SetLastError(kOutsideFolder);
        return false;
    }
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

// The file saving `name` replaces, and the final path of the folder it must lie in; `exists` says
// whether it is there. A folder is not replaced, and a read-only file stays as it is: creating
// either anew would be refused the same way.
std::wstring checkedSaveTarget(const std::string& name, bool& exists, std::wstring& folder) {
    const std::wstring wide = windows::toUtf16(name);
    folder = folderOf(wide);
    DWORD error = 0;
    std::wstring target = saveTarget(wide, folder, error);
    if (error != 0) failCreate(name, error);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        failCreate(name, ERROR_ACCESS_DENIED);
    return target;
}

}  // namespace

void writeFile(const std::string& name, std::string_view bytes) {
    bool exists = false;
    std::wstring folder;
    const std::wstring target = checkedSaveTarget(name, exists, folder);
    std::wstring temporary;
    if (!windows::writeTemporaryBeside(target, bytes, temporary, folder)) {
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

struct StagedFile::Place {
    std::wstring target;
    std::wstring folder;     // the final path of the folder the target must lie in
    std::wstring temporary;  // empty once put in place or removed

    void discard() noexcept {
        if (!temporary.empty()) ::DeleteFileW(temporary.c_str());
        temporary.clear();
    }
};

StagedFile::StagedFile(const std::string& name, std::string_view bytes) : name_(name) {
    bool exists = false;
    place_ = std::make_unique<Place>();
    place_->target = checkedSaveTarget(name, exists, place_->folder);
    if (!windows::writeTemporaryBeside(place_->target, bytes, place_->temporary, place_->folder))
        failCreate(name, ::GetLastError());
}

StagedFile::StagedFile(StagedFile&& other) noexcept = default;

StagedFile::~StagedFile() {
    if (place_) place_->discard();
}

StagedFile::Previous StagedFile::previous() const {
    const std::string target = windows::toUtf8(place_->target);
    if (fileMissing(target)) return {false, std::nullopt};
    try {
        return {true, readFile(target)};
    } catch (const Exception&) {
        return {true, std::nullopt};  // unreadable: it may still be replaced, but not put back
    }
}

void StagedFile::putInPlace() {
    if (!::MoveFileExW(place_->temporary.c_str(), place_->target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        place_->discard();
        failCreate(name_, error);
    }
    place_->temporary.clear();
}

void StagedFile::putBack(const Previous& previous) noexcept {
    if (!previous.existed) {
        ::DeleteFileW(place_->target.c_str());
        return;
    }
    if (!previous.bytes) return;
    std::wstring temporary;
    const std::string_view bytes(previous.bytes->data(), previous.bytes->size());
    if (!windows::writeTemporaryBeside(place_->target, bytes, temporary, place_->folder)) return;
    if (!::MoveFileExW(temporary.c_str(), place_->target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temporary.c_str());
    }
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
