#include "platform/text/line_split.h"

#include <algorithm>
#include <bit>

#include "platform/system/errors.h"
#include "platform/text/line_scan.h"

namespace platform {
namespace {

// A reader's step: small enough that its line starts stay in the cache and take little memory.
constexpr size_t kChunk = size_t{16} << 10;

}  // namespace

size_t startAfterLines(const char* text, size_t pos, size_t size, size_t count) {
    if (count == 0) return pos;
    pos = skipLines(text, pos, size, count);
    // The block where the skip stopped holds the start sought, unless the text ends within it.
    if (pos + 65 <= size) return pos + afterLineEnds(text + pos, count);
    for (; count > 0 && pos < size; ++pos) {
        if (endsLineAt(text, pos, size)) --count;
    }
    return pos;
}

SparseSplit::SparseSplit(size_t every, size_t size, Buffer<uint32_t> starts)
    : every_(every), size_(size), toNext_(every) {
    // Every line but the last holds a byte at least: room for the most starts the text can keep.
    const size_t room = size == 0 ? 0 : size / every + 2;
    starts_ = reusedFor(std::move(starts), room);
    starts_.resize(room);
    if (size == 0) {
        ended_ = true;
        return;
    }
    starts_[kept_++] = 0;
    lines_ = 1;
}

void SparseSplit::lineStartsAt(size_t start) {
    ++lines_;
    if (--toNext_ == 0) {
        starts_[kept_++] = static_cast<uint32_t>(start);
        toNext_ = every_;
    }
}

void SparseSplit::endAtNul(const char* text, size_t at) {
    size_ = at;
    ended_ = true;
    if (at == 0) {
        lines_ = kept_ = 0;
    } else if (isLineEnd(text[at - 1])) {
        // A terminator just before the NUL ends the text, so it starts no line.
        --lines_;
        if (starts_[kept_ - 1] == at) --kept_;
    }
}

void SparseSplit::advance(const char* text, size_t known, bool whole) {
    while (!ended_) {
        // Whole blocks are counted, up to the one that holds the next kept start or a NUL.
        size_t need = toNext_;
        pos_ = skipLines(text, pos_, known, need);
        lines_ += toNext_ - need;
        toNext_ = need;
        if (pos_ + 65 <= known) {
            bool nul = false;
            uint64_t ends = lineEndsIn(text + pos_, nul);
            if (static_cast<size_t>(std::popcount(ends)) >= toNext_) {
                for (size_t k = 1; k < toNext_; ++k) ends &= ends - 1;
                const size_t start = pos_ + static_cast<size_t>(std::countr_zero(ends)) + 1;
                lines_ += toNext_ - 1;
                toNext_ = 1;
                lineStartsAt(start);
                pos_ = start;
                continue;
            }
            // Otherwise the block holds a NUL: its bytes are looked at one by one, below.
        } else if (!whole) {
            break;  // the rest waits for the bytes after it
        }
        for (; pos_ < known; ++pos_) {
            if (text[pos_] == '\0') {
                endAtNul(text, pos_);
                break;
            }
            if (endsLineAt(text, pos_, known) && pos_ + 1 < known) lineStartsAt(pos_ + 1);
        }
        if (pos_ == known) {
            size_ = known;
            ended_ = true;
        }
    }
    if (lines_ > kMaxLines) throw EOutOfResources();
}

Buffer<uint32_t> SparseSplit::takeStarts() {
    // The room was made for a line a byte; memory is given a huge page at a time, so a list
    // with far fewer lines keeps a copy of its own size instead.
    if (!fitsInReused(starts_.capacity(), kept_)) {
        Buffer<uint32_t> kept(starts_.begin(),
                              starts_.begin() + static_cast<std::ptrdiff_t>(kept_));
        starts_ = Buffer<uint32_t>();
        return kept;
    }
    starts_.resize(kept_);
    return std::move(starts_);
}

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
