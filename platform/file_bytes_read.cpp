#include "platform/file_bytes.h"
#include "platform/file_io.h"

// Systems without file mapping read the file whole.
namespace platform {

FileBytes FileBytes::load(const std::string& name, std::uint64_t maxBytes, Use use) {
    (void)use;
    FileBytes bytes;
    bytes.owned_ = readFile(name, maxBytes);
    bytes.data_ = bytes.owned_.data();
    bytes.size_ = bytes.owned_.size();
    return bytes;
}

FileBytes::FileBytes(FileBytes&& other) noexcept {
    *this = std::move(other);
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    owned_ = std::move(other.owned_);
    data_ = owned_.data();
    size_ = other.size_;
    other.data_ = nullptr;
    other.size_ = 0;
    return *this;
}

FileBytes::~FileBytes() = default;

void FileBytes::release() noexcept {}

}  // namespace platform
