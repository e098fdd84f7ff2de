#include "platform/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/files/posix/open_regular.h"
#include "platform/files/posix/posix_calls.h"
#include "platform/system/errors.h"

namespace platform {

constinit posix::Calls posix::calls = {
    [](const char* path, int flags) { return ::open(path, flags); },
    ::mkostemp,
    ::write,
    ::fsync,
    ::close,
    ::rename,
    ::unlink,
    ::fchmod,
    ::posix_fallocate,
    ::ftruncate,
};

namespace {

// Why something that is not a regular file cannot stand in for one, in the words of the
// system's own reasons.
std::string notRegularReason(mode_t mode) {
    if (S_ISDIR(mode)) return systemReason(EISDIR);
    if (S_ISFIFO(mode)) return "Is a named pipe";
    if (S_ISSOCK(mode)) return "Is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "Is a device";
    return "Is not a regular file";
}

[[noreturn]] void failOpen(const std::string& name, const std::string& reason) {
    throw EFOpenError(fullPath(name), reason);
}

// The file that saving writes for `name`: the name itself, or for a symbolic link the real path
// of its final target, so that saving through a link updates what it points at and keeps the
// link. The target must lie in the link's own folder or below it: a link that leads elsewhere,
// put there by mistake or by someone else, must not have the program replace or create a file
// anywhere else. Fails with EFCreateError.
std::filesystem::path linkedTarget(const std::string& name) {
    auto fail = [&name](const std::string& reason) { throw EFCreateError(fullPath(name), reason); };
    std::filesystem::path path = name;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            if (hops == 0) return path;
            break;
        }
        if (hops == 40) fail(systemReason(ELOOP));
        std::error_code failure;
        const std::filesystem::path target = std::filesystem::read_symlink(path, failure);
        if (failure) fail(systemReason(failure.value()));
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    // Real paths on both sides, as the folder itself may be reached through a link; a missing
    // target by the real folder it would be made in.
    std::error_code failure;
    const std::filesystem::path parent = std::filesystem::path(name).parent_path();
    const std::filesystem::path folder =
        std::filesystem::canonical(parent.empty() ? "." : parent, failure);
    if (failure) fail(systemReason(failure.value()));
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, failure);
    if (failure) fail(systemReason(failure.value()));
    if (std::mismatch(folder.begin(), folder.end(), real.begin(), real.end()).first !=
        folder.end()) {
        fail("It is a link to a file outside its folder");
    }
    return real;
}

// Whether the file may be written. A file with no write permission at all counts as read-only
// for everyone, the superuser included, as a read-only file does on other systems.
bool mayWrite(const std::filesystem::path& path, const struct stat& st) {
    return (st.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Makes room for a file of `size` bytes to grow to `length`: 0, or the error with the file back
// at its old size. A file system that cannot reserve room has the file grown all the same, which
// promises no blocks where files may have holes.
int reserve(int fd, off_t size, off_t length) {
    int error = posix::calls.posix_fallocate(fd, 0, length);
    if (error == EOPNOTSUPP || error == EINVAL) {
        error = posix::calls.ftruncate(fd, length) == 0 ? 0 : errno;
    }
    if (error != 0) posix::calls.ftruncate(fd, size);  // room taken before the disk filled up
    return error;
}

// Rewrites an existing file in place, for a folder that takes no new files. The room for a
// longer file is taken before the first byte is written, so that a full disk fails with the file
// as it was; the bytes are on disk before the file is cut to their length.
int writeInPlace(const std::filesystem::path& target, std::string_view bytes) {
    FileDescriptor fd(
        posix::calls.open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) return errno;
    const auto length = static_cast<off_t>(bytes.size());
    if (length > st.st_size) {
        const int error = reserve(fd.get(), st.st_size, length);
        if (error != 0) return error;
    }
    if (!writeAll(fd.get(), bytes) || posix::calls.fsync(fd.get()) != 0 ||
        posix::calls.ftruncate(fd.get(), length) != 0 || posix::calls.fsync(fd.get()) != 0 ||
        fd.close() != 0) {
        return errno;
    }
    return 0;
}

// Writes a temporary file beside the target and renames it over the target. EACCES, EPERM or
// EROFS from making the temporary file come back as they are, so that the caller can decide to
// write in place.
int replaceAtomically(const std::filesystem::path& target, mode_t mode, std::string_view bytes,
                      bool& temporaryRefused) {
    std::string temporary;
    const int error = writeTemporaryBeside(target, mode, bytes, temporary);
    if (error != 0) {
        temporaryRefused =
            temporary.empty() && (error == EACCES || error == EPERM || error == EROFS);
        return error;
    }
    if (posix::calls.rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        posix::calls.unlink(temporary.c_str());
        return renameError;
    }
    return 0;
}

}  // namespace

std::string fullPath(const std::string& name) {
    std::error_code ignored;
    const auto path = std::filesystem::absolute(name, ignored);
    return path.empty() ? name : path.lexically_normal().string();
}

bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = posix::calls.write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

int openRegularFile(const std::string& name, std::uint64_t maxBytes, std::uint64_t& size) {
    // Looked at before opening: opening a FIFO waits for a writer, and opening a device may
    // do something of its own.
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        failOpen(name, notRegularReason(st.st_mode));
    }
    // Non-blocking too, in case something else was put in the file's place meanwhile.
    FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) failOpen(name, systemReason(errno));
    if (!S_ISREG(st.st_mode)) failOpen(name, notRegularReason(st.st_mode));
    size = static_cast<std::uint64_t>(st.st_size);
    if (size > maxBytes) throw EOutOfResources();
    return fd.release();
}

int writeTemporaryBeside(const std::filesystem::path& target, mode_t mode, std::string_view bytes,
                         std::string& temporary) {
    // A hidden name, built step by step: GCC 12 misreads the one-expression form as an
    // overlapping copy.
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    std::string name = (target.parent_path() / hidden).string();
    FileDescriptor fd(posix::calls.mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0) return errno;
    temporary = name;
    if (!writeAll(fd.get(), bytes) || posix::calls.fchmod(fd.get(), mode) != 0 ||
        posix::calls.fsync(fd.get()) != 0 || fd.close() != 0) {
        const int error = errno;
        posix::calls.unlink(temporary.c_str());
        return error;
    }
    return 0;
}

namespace {

// Where saving `name` writes, and with what permissions.
struct SaveTarget {
    std::filesystem::path path;
    bool exists;
    mode_t mode;
};

// Fails with EFCreateError when the target is a link out of its folder, is not a regular file
// or may not be written.
SaveTarget saveTarget(const std::string& name) {
    SaveTarget target{linkedTarget(name), false, 0};

    struct stat st {};
    target.exists = ::stat(target.path.c_str(), &st) == 0;
    if (target.exists && !S_ISREG(st.st_mode)) {
        throw EFCreateError(fullPath(name), notRegularReason(st.st_mode));
    }
    if (target.exists && !mayWrite(target.path, st)) {
        throw EFCreateError(fullPath(name), systemReason(EACCES));
    }
    if (target.exists) {
        target.mode = st.st_mode & 07777;  // a replaced file keeps its permissions
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        target.mode = 0666 & ~mask;
    }
    return target;
}

}  // namespace

void writeFile(const std::string& name, std::string_view bytes) {
    const SaveTarget target = saveTarget(name);
    bool temporaryRefused = false;
    int error = replaceAtomically(target.path, target.mode, bytes, temporaryRefused);
    if (error != 0 && temporaryRefused && target.exists) error = writeInPlace(target.path, bytes);
    if (error != 0) throw EFCreateError(fullPath(name), systemReason(error));
}

StagedFile::StagedFile(const std::string& name, std::string_view bytes) : name_(name) {
    const SaveTarget target = saveTarget(name);
    target_ = target.path.string();
    const int error = writeTemporaryBeside(target.path, target.mode, bytes, temporary_);
    if (error != 0) throw EFCreateError(fullPath(name), systemReason(error));
}

void StagedFile::putInPlace() {
    if (posix::calls.rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        discard();
        throw EFCreateError(fullPath(name_), systemReason(error));
    }
    temporary_.clear();
}

void StagedFile::discard() noexcept {
    if (!temporary_.empty()) posix::calls.unlink(temporary_.c_str());
    temporary_.clear();
}

bool fileMissing(const std::string& name) {
    std::error_code error;
    return std::filesystem::status(name, error).type() == std::filesystem::file_type::not_found;
}

bool nameTaken(const std::string& name) {
    struct stat st {};
    // Only a name that plainly is not there is free: one that cannot be looked at counts as
    // taken, as fileMissing counts it as there.
    return ::lstat(name.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

}  // namespace platform
