#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/files/held_file.h"
#include "platform/system/buffer.h"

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
    // The file's bytes, as far as its size when it was opened, seen in place and held as they
    // are for as long as the result lives (see HeldFile); empty where that cannot be had.
    // `touchAll` for a pass about to look at every byte: their pages are then had at once.
    HeldFile hold(bool touchAll);

    // Whether every byte it had when opened has been read.
    bool atEnd() const { return done_ == size_; }

private:
    std::string name_;      // as given, for messages
    std::intptr_t handle_;  // the system's descriptor or handle
    std::uint64_t size_ = 0;
    std::uint64_t done_ = 0;
};

// What `file` holds from here to the size it had when opened, as readFile reads it: into
// `reuse`'s memory where it fits, `piece` bytes at a time with `onRead` told after each.
Bytes readWhole(
    FileReader& file, Bytes reuse, std::size_t piece = SIZE_MAX,
    const std::function<void(std::span<const char> file, std::size_t read)>& onRead = {});

}  // namespace platform
