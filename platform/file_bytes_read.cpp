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

void FileBytes::release() noexcept {
    owned_ = Bytes();
    data_ = nullptr;
    size_ = 0;
}

}  // namespace platform
