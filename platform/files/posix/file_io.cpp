#include "platform/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/files/posix/open_regular.h"
#include "platform/files/posix/posix_calls.h"
#include "platform/files/posix/save_place.h"
#include "platform/system/errors.h"

namespace platform {

constinit posix::Calls posix::calls = {
    [](int folder, const char* path, int flags, mode_t mode) {
        return ::openat(folder, path, flags, mode);
    },
    ::write,
    ::fsync,
    ::close,
    ::renameat,
    ::unlinkat,
    ::fchmod,
    ::posix_fallocate,
    ::ftruncate,
};

namespace {

using posix::SavePlace;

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

[[noreturn]] void failCreate(const std::string& name, const std::string& reason) {
    throw EFCreateError(fullPath(name), reason);
}

// Whether the file may be written. A file with no write permission at all counts as read-only
// for everyone, the superuser included, as a read-only file does on other systems.
bool mayWrite(const SavePlace& place, const struct stat& st) {
    return (st.st_mode & 0222) != 0 &&
           ::faccessat(place.folder.get(), place.leaf.c_str(), W_OK, AT_EACCESS) == 0;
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

// Rewrites an existing file in place, for a folder that takes no new files: the reason it could
// not be, or "". Only a regular file with no other name is rewritten: a link put in its place
// meanwhile is not followed, and rewriting a file that has another name would change a file
// elsewhere too. The room for a longer file is taken before the first byte is written, so that a
// full disk fails with the file as it was; the bytes are on disk before the file is cut to their
// length.
std::string writeInPlace(const SavePlace& place, std::string_view bytes) {
    FileDescriptor fd(posix::calls.openat(place.folder.get(), place.leaf.c_str(),
                                          O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW,
                                          0));
    struct stat st {};
    if (fd.get() < 0 && errno == ELOOP) return "It was replaced by a link while being saved";
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) return systemReason(errno);
    if (!S_ISREG(st.st_mode)) return notRegularReason(st.st_mode);
    if (st.st_nlink != 1) {
        return "It has another name (a hard link), and its folder takes no new file in its place";
    }
    const auto length = static_cast<off_t>(bytes.size());
    if (length > st.st_size) {
        const int error = reserve(fd.get(), st.st_size, length);
        if (error != 0) return systemReason(error);
    }
    if (!writeAll(fd.get(), bytes) || posix::calls.fsync(fd.get()) != 0 ||
        posix::calls.ftruncate(fd.get(), length) != 0 || posix::calls.fsync(fd.get()) != 0 ||
        fd.close() != 0) {
        return systemReason(errno);
    }
    return {};
}

// Puts `temporary` in the place of the target, in one step: 0 or errno, with the temporary file
// gone either way.
int placeTemporary(const SavePlace& place, const std::string& temporary) {
    const int folder = place.folder.get();
    if (posix::calls.renameat(folder, temporary.c_str(), folder, place.leaf.c_str()) != 0) {
        const int error = errno;
        posix::calls.unlinkat(folder, temporary.c_str(), 0);
        return error;
    }
    posix::syncFolder(folder);
    return 0;
}

// Writes a temporary file beside the target and renames it over the target. EACCES, EPERM or
// EROFS from making the temporary file come back as they are, so that the caller can decide to
// write in place.
int replaceAtomically(const SavePlace& place, mode_t mode, std::string_view bytes,
                      bool& temporaryRefused) {
    std::string temporary;
    const int error = posix::writeTemporary(place, mode, bytes, temporary);
    if (error != 0) {
        temporaryRefused =
            temporary.empty() && (error == EACCES || error == EPERM || error == EROFS);
        return error;
    }
    return placeTemporary(place, temporary);
}

// Where saving `name` writes, and with what permissions.
struct SaveTarget {
    SavePlace place;
    bool exists = false;
    mode_t mode = 0;
};

// Fails with EFCreateError when the target is a link out of its folder, is not a regular file
// or may not be written.
SaveTarget saveTarget(const std::string& name) {
    SaveTarget target;
    const int found = posix::findSavePlace(name, target.place);
    if (found == posix::kOutsideFolder)
        failCreate(name, "It is a link to a file outside its folder");
    if (found != 0) failCreate(name, systemReason(found));

    struct stat st {};
    target.exists = ::fstatat(target.place.folder.get(), target.place.leaf.c_str(), &st,
                              AT_SYMLINK_NOFOLLOW) == 0;
    if (target.exists && !S_ISREG(st.st_mode)) failCreate(name, notRegularReason(st.st_mode));
    if (target.exists && !mayWrite(target.place, st)) failCreate(name, systemReason(EACCES));
    if (target.exists) {
        target.mode = st.st_mode & 07777;  // a replaced file keeps its permissions
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        target.mode = 0666 & ~mask;
    }
    return target;
}

// The bytes of a regular file in an open folder, not following a link, or nothing.
std::optional<Bytes> readIn(const SavePlace& place) {
    FileDescriptor fd(::openat(place.folder.get(), place.leaf.c_str(),
                               O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    Bytes bytes(static_cast<size_t>(st.st_size));
    size_t used = 0;
    while (used < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        used += static_cast<size_t>(got);
    }
    bytes.resize(used);
    return bytes;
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

void writeFile(const std::string& name, std::string_view bytes) {
    const SaveTarget target = saveTarget(name);
    bool temporaryRefused = false;
    const int error = replaceAtomically(target.place, target.mode, bytes, temporaryRefused);
    if (error == 0) return;
    if (!temporaryRefused || !target.exists) failCreate(name, systemReason(error));
    const std::string reason = writeInPlace(target.place, bytes);
    if (!reason.empty()) failCreate(name, reason);
}

struct StagedFile::Place {
    SavePlace place;
    mode_t mode = 0;
    std::string temporary;  // in the place's folder; empty once put in place or removed

    void discard() noexcept {
        if (!temporary.empty()) posix::calls.unlinkat(place.folder.get(), temporary.c_str(), 0);
        temporary.clear();
    }
};

StagedFile::StagedFile(const std::string& name, std::string_view bytes) : name_(name) {
    SaveTarget target = saveTarget(name);
    place_ = std::make_unique<Place>(Place{std::move(target.place), target.mode, {}});
    const int error = posix::writeTemporary(place_->place, place_->mode, bytes, place_->temporary);
    if (error != 0) failCreate(name, systemReason(error));
}

StagedFile::StagedFile(StagedFile&& other) noexcept = default;

StagedFile::~StagedFile() {
    if (place_) place_->discard();
}

StagedFile::Previous StagedFile::previous() const {
    struct stat st {};
    if (::fstatat(place_->place.folder.get(), place_->place.leaf.c_str(), &st,
                  AT_SYMLINK_NOFOLLOW) != 0 &&
        errno == ENOENT) {
        return {false, std::nullopt};
    }
    // Unreadable: it may still be replaced, but not put back.
    return {true, readIn(place_->place)};
}

void StagedFile::putInPlace() {
    const int error = placeTemporary(place_->place, place_->temporary);
    place_->temporary.clear();
    if (error != 0) failCreate(name_, systemReason(error));
}

void StagedFile::putBack(const Previous& previous) noexcept {
    const SavePlace& place = place_->place;
    if (!previous.existed) {
        posix::calls.unlinkat(place.folder.get(), place.leaf.c_str(), 0);
        return;
    }
    if (!previous.bytes) return;
    std::string temporary;
    const std::string_view bytes(previous.bytes->data(), previous.bytes->size());
    if (posix::writeTemporary(place, place_->mode, bytes, temporary) == 0)
        placeTemporary(place, temporary);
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
