#pragma once

#include <cstddef>

namespace platform {

// A file's bytes seen where the system keeps them, not copied into the program's memory: a large
// dictionary then loads without a copy and without fresh pages, and a load after the system has
// taken idle memory back costs no more than one before. Had only where the system tells the
// program before anyone may change the file (on Linux, a read lease). When it does, the bytes are
// first copied into memory of the program's own at the same address, and only then is the change
// let through: what was loaded stays as it was read, and the views into it stay valid. Empty where
// that cannot be had, and the caller reads the file instead.
class HeldFile {
public:
    HeldFile() = default;
    HeldFile(HeldFile&& other) noexcept { *this = static_cast<HeldFile&&>(other); }
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile() { release(); }

    explicit operator bool() const { return slot_ >= 0; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }

    // Lets the system take back the pages a pass has looked at: they stay in its cache, and
    // are seen again on the next look. Only a hint.
    void forgetPages() const noexcept;

private:
    friend class FileReader;
    HeldFile(int slot, const char* data, std::size_t size)
        : slot_(slot), data_(data), size_(size) {}
    void release() noexcept;

    int slot_ = -1;  // in the table the system's notices are matched against
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

inline HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        release();
        slot_ = other.slot_;
        data_ = other.data_;
        size_ = other.size_;
        other.slot_ = -1;
        other.data_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

}  // namespace platform
