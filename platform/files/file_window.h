#pragma once

#include <cstddef>
#include <memory>

#include "platform/files/file_reader.h"

namespace platform {

// The part of a file that a single pass is looking at, read a piece at a time into memory that
// is used again and again: the pass never holds the whole file, and copies out what it keeps.
// A pass that needs bytes further on asks for more, keeping what it still needs from the bytes
// it has; room grows when what it keeps fills the window, as for a very long line.
class FileWindow {
public:
    // How much each read asks for: small enough that two windows, a pass over each file of a
    // pair in step, stay in the processor's cache beside what the pass writes, large enough
    // that the system calls cost little beside the copying.
    static constexpr std::size_t kPiece = std::size_t{64} << 10;

    // With `hold`, where the file can be held as it is (HeldFile), the window is the whole file
    // seen in place: nothing is read or copied, and the first `more` reaches the end.
    explicit FileWindow(FileReader& file, std::size_t piece = kPiece, bool hold = false);

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Whether the window reaches the file's end: nothing more will be read.
    bool ended() const { return ended_; }

    // Forgets the bytes before `keep`, so that what was at `keep` is now at 0, and reads more
    // after the rest. False when the file had nothing more. Fails with EFOpenError as
    // FileReader::read does.
    bool more(std::size_t keep);

private:
    FileReader& file_;
    std::size_t piece_;
    HeldFile held_;
    const char* data_ = nullptr;  // the held bytes, or bytes_
    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    bool ended_ = false;
};

}  // namespace platform
