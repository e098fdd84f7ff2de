#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reading a file from its first byte to its last a piece at a time, for a single pass that needs
// only a window of it at once (readFile is built on it too).
namespace platform {

class FileReader {
public:
    // Opens the file as readFile does: only a regular file, without ever waiting. Fails with
    // EFOpenError, or with EOutOfResources when the file holds more than `maxBytes`.
    FileReader(const std::string& name, std::uint64_t maxBytes);
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    // Its size when it was opened: what is appended later is never read.
    std::uint64_t size() const { return size_; }

    // Up to `room` more bytes into `into`: how many, 0 at the end (or where the file was cut
    // short since it was opened). Fails with EFOpenError naming the file.
    std::size_t read(char* into, std::size_t room);
    // Whether every byte it had when opened has been read.
    bool atEnd() const { return done_ == size_; }

private:
    std::string name_;      // as given, for messages
    std::intptr_t handle_;  // the system's descriptor or handle
    std::uint64_t size_ = 0;
    std::uint64_t done_ = 0;
};

}  // namespace platform
