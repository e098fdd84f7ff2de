#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Opening and writing files on POSIX systems, shared by reading, mapping, saving and seeding.
namespace platform {

// A descriptor of the named file, open for reading, after checking that it is a regular file
// (without ever waiting, as opening a FIFO would) of at most `maxBytes`; `size` is its size.
// Fails with EFOpenError, or EOutOfResources when the file is larger.
int openRegularFile(const std::string& name, std::uint64_t maxBytes, std::uint64_t& size);

// Writes all of `bytes` to `fd`, going on after short writes; false with errno set on failure.
bool writeAll(int fd, std::string_view bytes);

}  // namespace platform
