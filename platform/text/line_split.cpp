#include "platform/text/line_split.h"

#include <algorithm>

#include "platform/text/line_scan.h"

namespace platform {
namespace {

// A reader's step: small enough that its line starts stay in the cache and take little memory.
constexpr size_t kChunk = size_t{16} << 10;

}  // namespace

LineReader::LineReader(const char* text, size_t size)
    : text_(text), size_(size), finished_(size == 0), starts_(kChunk + 1) {
    if (size != 0) starts_[found_++] = 0;
}

void LineReader::findMore() {
    // The line still open moves to the front; the chunk's starts follow it.
    starts_[0] = starts_[found_ - 1];
    found_ = 1;
    at_ = 0;
    const size_t to = std::min(scanned_ + kChunk, size_);
    size_t lines = found_;
    const SplitStep step = findLineStarts(text_, scanned_, to, size_, starts_.data(), lines);
    scanned_ = step.end;
    if (step.nul) size_ = step.end;
    found_ = lines;
    if (step.nul || scanned_ == size_) {
        while (found_ > 0 && starts_[found_ - 1] >= size_) --found_;
        finished_ = true;
    }
}

bool LineReader::next(std::string_view& line) {
    while (at_ + 1 >= found_ && !finished_) findMore();
    if (at_ >= found_) return false;
    const size_t next = at_ + 1 < found_ ? starts_[at_ + 1] : size_;
    line = lineBetween(text_, starts_[at_], next);
    ++at_;
    return true;
}

bool LineReader::skip(size_t count) {
    while (count > 0) {
        while (at_ + 1 >= found_ && !finished_) findMore();
        if (at_ >= found_) return false;
        // Lines whose end is known can be passed at once, a chunk at a time.
        const size_t whole = finished_ ? found_ - at_ : found_ - 1 - at_;
        const size_t step = std::min(count, whole);
        at_ += step;
        count -= step;
    }
    return true;
}

}  // namespace platform
