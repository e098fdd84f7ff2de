#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "errors.h"

namespace platform {
namespace {

// Closes a descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, reporting the error that a deferred write may only show here.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// The mode a newly created file would get, so a replaced file keeps its permissions.
mode_t modeFor(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string fullPath(const std::string& name) {
    std::error_code ignored;
    const auto path = std::filesystem::absolute(name, ignored);
    return path.empty() ? name : path.lexically_normal().string();
}

Bytes readFile(const std::string& name) {
    FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    int error = 0;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        error = EISDIR;
    }
    if (error != 0) throw EFOpenError(fullPath(name), systemReason(error));

    // Read straight into the result; one spare byte lets the end of the file show without
    // growing the buffer when the size was right.
    Bytes bytes(S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + 1 : 1 << 16);
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw EFOpenError(fullPath(name), systemReason(errno));
        }
        used += static_cast<size_t>(got);
    }
    bytes.resize(used);
    return bytes;
}

void writeFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path target(name);
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    std::string temporary = (target.parent_path() / hidden).string();
    const mode_t mode = modeFor(name);

    auto fail = [&](int error, bool created) {
        if (created) ::unlink(temporary.c_str());
        throw EFCreateError(fullPath(name), systemReason(error));
    };

    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) fail(errno, false);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            fail(errno, true);
        }
        done += static_cast<size_t>(put);
    }
    if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0 || fd.close() != 0)
        fail(errno, true);
    if (::rename(temporary.c_str(), name.c_str()) != 0) fail(errno, true);
}

}  // namespace platform

namespace platform {

bool fileMissing(const std::string& name) {
    std::error_code error;
    return std::filesystem::status(name, error).type() == std::filesystem::file_type::not_found;
}

}  // namespace platform
