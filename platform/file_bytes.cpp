#include "platform/file_bytes.h"

#include <utility>

// What every system's FileBytes does alike; loading and releasing are each system's own.
namespace platform {

FileBytes::FileBytes(FileBytes&& other) noexcept {
    *this = std::move(other);
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this == &other) return *this;
    release();
    owned_ = std::move(other.owned_);
    data_ = other.mapped_ != 0 ? other.data_ : owned_.data();
    size_ = other.size_;
    mapped_ = other.mapped_;
    other.data_ = nullptr;
    other.size_ = 0;
    other.mapped_ = 0;
    return *this;
}

FileBytes::~FileBytes() {
    release();
}

}  // namespace platform
