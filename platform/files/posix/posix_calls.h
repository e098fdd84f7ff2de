#pragma once

#include <sys/types.h>

// The system calls that saving makes, called through this table so that a test can put a
// failing call in the place of the real one and see what a full disk or a broken device does
// to a save. Only the POSIX file code and its tests use it; the entries start as the real calls.
namespace platform::posix {

struct Calls {
    int (*openat)(int folder, const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
    int (*unlinkat)(int folder, const char* path, int flags);
    int (*fchmod)(int fd, mode_t mode);
    int (*posix_fallocate)(int fd, off_t offset, off_t length);  // the error, not -1
    int (*ftruncate)(int fd, off_t length);
};

extern Calls calls;

}  // namespace platform::posix
