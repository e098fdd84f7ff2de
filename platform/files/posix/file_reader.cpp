/*
 * Reads a regular file in pieces: the constructor opens it and fixes its size, each read goes on
 * where the last one stopped, and the destructor closes the descriptor.
 */
#include "platform/files/file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/file_io.h"
#include "platform/files/posix/open_regular.h"
#include "platform/system/errors.h"

namespace platform {

FileReader::FileReader(const std::string& name, std::uint64_t maxBytes) : name_(name) {
    handle_ = openRegularFile(name, maxBytes, size_);
#if defined(POSIX_FADV_SEQUENTIAL)
    // Read from start to end: a larger read-ahead serves a file that is not in memory yet.
    ::posix_fadvise(static_cast<int>(handle_), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

FileReader::~FileReader() {
    ::close(static_cast<int>(handle_));
}

std::size_t FileReader::read(char* into, std::size_t room) {
    // Stops at the size taken on opening, even if the file has grown since: with size_ 100 and
    // done_ 90, a room of 4096 becomes 10. Fewer bytes may still come back.
    room = static_cast<std::size_t>(std::min<std::uint64_t>(room, size_ - done_));
    if (room == 0) return 0;
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), into, room);
        if (got >= 0) {
            done_ += static_cast<std::uint64_t>(got);
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) throw EFOpenError(fullPath(name_), systemReason(errno));
    }
}

}  // namespace platform
