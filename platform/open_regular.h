#pragma once

#include <cstdint>
#include <string>

// Opening a file for reading on POSIX systems, shared by reading and mapping.
namespace platform {

// A descriptor of the named file, open for reading, after checking that it is a regular file
// (without ever waiting, as opening a FIFO would) of at most `maxBytes`; `size` is its size.
// Fails with EFOpenError, or EOutOfResources when the file is larger.
int openRegularFile(const std::string& name, std::uint64_t maxBytes, std::uint64_t& size);

}  // namespace platform
