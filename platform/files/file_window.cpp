#include "platform/files/file_window.h"

#include <algorithm>
#include <cstring>

namespace platform {

FileWindow::FileWindow(FileReader& file, std::size_t piece, bool hold)
    : file_(file),
      piece_(std::max<std::size_t>(piece, 1)),
      held_(hold ? file.hold(false) : HeldFile()) {}

bool FileWindow::more(std::size_t keep) {
    if (held_) {
        data_ = data_ == nullptr ? held_.data() : data_ + keep;
        size_ = held_.size() - static_cast<std::size_t>(data_ - held_.data());
        const bool first = !ended_;
        ended_ = true;
        return first;
    }
    const std::size_t kept = size_ - keep;
    // At least a piece each time, and as much as is kept: a line far longer than a piece is
    // then read in a few steps, not in as many as it has pieces.
    const std::size_t wanted = std::max(piece_, kept);
    if (kept + wanted > capacity_) {
        const std::size_t capacity = kept + wanted;
        auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
        if (kept > 0) std::memcpy(bytes.get(), bytes_.get() + keep, kept);
        bytes_ = std::move(bytes);
        data_ = bytes_.get();
        capacity_ = capacity;
    } else if (kept > 0) {
        std::memmove(bytes_.get(), bytes_.get() + keep, kept);
    }
    size_ = kept;
    const std::size_t got = ended_ ? 0 : file_.read(bytes_.get() + size_, wanted);
    size_ += got;
    ended_ = got == 0 || file_.atEnd();
    return got > 0;
}

}  // namespace platform
