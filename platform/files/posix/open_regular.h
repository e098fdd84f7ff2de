#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/posix/posix_calls.h"

// Opening and writing files on POSIX systems, shared by reading, mapping, saving and seeding.
namespace platform {

// Closes a descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = other.release();
        }
        return *this;
    }
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now, reporting the error that a deferred write may only show here.
    int close() {
        const int result = posix::calls.close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// A descriptor of the named file, open for reading, after checking that it is a regular file
// (without ever waiting, as opening a FIFO would) of at most `maxBytes`; `size` is its size.
// Fails with EFOpenError, or EOutOfResources when the file is larger.
int openRegularFile(const std::string& name, std::uint64_t maxBytes, std::uint64_t& size);

// Writes all of `bytes` to `fd`, going on after short writes; false with errno set on failure.
bool writeAll(int fd, std::string_view bytes);

}  // namespace platform
