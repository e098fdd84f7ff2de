#pragma once

#include <cstdint>
#include <string>

#include "platform/buffer.h"

namespace platform {

// A file's bytes as they were when it was loaded, read-only. Where the system allows, the file
// is mapped rather than read, so that loading a dictionary copies nothing and asks for no fresh
// memory. A mapped file that is cut short on disk while loaded does not end the program: the
// bytes it lost read as NUL.
class FileBytes {
public:
    FileBytes() = default;
    // How much of the file is wanted: all of it at once, or only the parts that are read.
    enum class Use { whole, parts };

    // The file's bytes; fails as readFile does.
    static FileBytes load(const std::string& name, std::uint64_t maxBytes = UINT64_MAX,
                          Use use = Use::whole);

    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void release() noexcept;

    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;  // bytes mapped at data_, or 0 when `owned_` holds them
    Bytes owned_;
};

}  // namespace platform
