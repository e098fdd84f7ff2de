#include "lookup/prefix_index.h"

#include <algorithm>
#include <array>
#include <future>

#include "lookup/row_gaps.h"
#include "platform/text/cp1254.h"

namespace lookup {
namespace {

using platform::cp1254::beginsWithLowered;
using platform::cp1254::equalIgnoringCase;
using platform::cp1254::toLower;

unsigned lowerByte(char c) {
    return static_cast<unsigned char>(toLower(c));
}

// How many bytes after the first an entry keeps packed beside it in the index.
constexpr size_t kTailBytes = 2;

// The lowered second and third bytes of a text, packed; a missing byte is 0, which no line
// holds, so an entry shorter than a query never matches it by these bytes.
uint16_t tailOf(std::string_view text, size_t bytes = kTailBytes) {
    unsigned tail = 0;
    for (size_t k = 0; k < bytes && k + 1 < text.size(); ++k) {
        tail |= lowerByte(text[k + 1]) << (8 * k);
    }
    return static_cast<uint16_t>(tail);
}

// The mask of a tail's first `bytes` bytes.
// A line as its gap from the line before it in its group; the first one as itself.
uint32_t gapTo(int64_t line, int64_t before) {
    return static_cast<uint32_t>(line - (before < 0 ? 0 : before));
}

uint16_t tailMask(size_t bytes) {
    return static_cast<uint16_t>(bytes >= kTailBytes ? 0xFFFFu : (1u << (8 * bytes)) - 1);
}

}  // namespace

void PrefixIndex::Builder::linesFound(const platform::LineList& lines, int first, int last) {
    // Room for a line a byte, the most the text can hold, is only address space: what is never
    // written is never given memory, and the keys never move.
    if (keys_.empty()) keys_.resize(std::max(lines.textBytes(), static_cast<size_t>(last)));
    if (half_ == SIZE_MAX && first > 0) {
        const char* const text = lines.lineBeginning(0, 0).data();
        if (lines.lineBeginning(first, 0).data() - text >=
            static_cast<std::ptrdiff_t>(lines.textBytes() / 2)) {
            half_ = static_cast<size_t>(first);
            atHalf_ = counts_;
        }
    }
    for (int i = first; i < last; ++i) {
        const std::string_view line = lines.lineBeginning(i, kTailBytes + 1);
        uint32_t key = 0;
        if (!line.empty()) {
            const unsigned group = lowerByte(line[0]);
            ++counts_.groupSizes[group];
            counts_.gapBytes[group] += row_gaps::bytesOf(gapTo(i, counts_.lastLine[group]));
            counts_.lastLine[group] = i;
            // No line holds a NUL, so a lowered first byte is never 0.
            key = group | static_cast<uint32_t>(tailOf(line)) << 8;
        }
        keys_[static_cast<size_t>(i)] = key;
    }
}

void PrefixIndex::Builder::place(PrefixIndex& index, size_t from, size_t to,
                                 const Counts& counts) const {
    // Where each group's next entry goes, in arrays of this function's own, which the index's
    // bytes written cannot alias.
    std::array<uint16_t*, 256> tailAt;
    std::array<uint8_t*, 256> gapAt;
    std::array<int64_t, 256> lastLine;
    for (size_t k = 0; k < 256; ++k) {
        tailAt[k] = index.tails_.data() + index.groupStart_[k] + counts.groupSizes[k];
        gapAt[k] = index.gaps_.data() + index.gapStart_[k] + counts.gapBytes[k];
        lastLine[k] = counts.lastLine[k];
    }
    const uint32_t* const keys = keys_.data();
    for (size_t i = from; i < to; ++i) {
        const uint32_t key = keys[i];
        if (key == 0) continue;
        const uint32_t group = key & 0xFF;
        *tailAt[group]++ = static_cast<uint16_t>(key >> 8);
        row_gaps::write(gapAt[group], gapTo(static_cast<int64_t>(i), lastLine[group]));
        lastLine[group] = static_cast<int64_t>(i);
    }
}

// A counting sort: the groups' sizes were counted while the lines were found.
PrefixIndex PrefixIndex::Builder::finish(const platform::LineList& words) {
    PrefixIndex index;
    index.groupStart_.assign(257, 0);
    for (size_t k = 0; k < 256; ++k) {
        index.groupStart_[k + 1] = index.groupStart_[k] + counts_.groupSizes[k];
    }
    index.gapStart_.assign(257, 0);
    for (size_t k = 0; k < 256; ++k) {
        index.gapStart_[k + 1] = index.gapStart_[k] + counts_.gapBytes[k];
    }
    const uint32_t entries = index.groupStart_[256];
    index.gaps_.resize(index.gapStart_[256]);
    index.tails_.resize(entries);
    // Filled in scattered order: their memory is asked for at once, not a page fault at a time.
    platform::prefault(index.gaps_.data(), index.gaps_.size());
    platform::prefault(index.tails_.data(), entries * sizeof(uint16_t));
    const auto n = static_cast<size_t>(words.count());
    // A small list is not worth a thread.
    constexpr size_t kLinesForTwoThreads = size_t{1} << 16;
    if (half_ < n && n >= kLinesForTwoThreads) {
        std::future<void> secondHalf =
            std::async(std::launch::async, [&] { place(index, half_, n, atHalf_); });
        place(index, 0, half_, Counts());
        secondHalf.get();
    } else {
        place(index, 0, n, Counts());
    }
    keys_ = platform::Buffer<uint32_t>();  // only the index is kept
    return index;
}

void PrefixIndex::clear() {
    *this = PrefixIndex();
}

template <typename Visit>
void PrefixIndex::forEachInGroup(unsigned char first, Visit&& visit) const {
    if (groupStart_.empty()) return;
    const uint8_t* at = gaps_.data() + gapStart_[first];
    const size_t entries = groupStart_[first + 1u] - groupStart_[first];
    uint32_t line = 0;
    for (size_t c = 0; c < entries; ++c) {
        line = c == 0 ? row_gaps::read(at) : line + row_gaps::read(at);
        if (!visit(c, line)) return;
    }
}

std::span<const uint16_t> PrefixIndex::tails(unsigned char first) const {
    // A cleared index has no groups at all: every key then finds nothing.
    if (groupStart_.empty()) return {};
    return std::span(tails_).subspan(groupStart_[first],
                                     groupStart_[first + 1u] - groupStart_[first]);
}

std::vector<uint32_t> PrefixIndex::matches(const platform::LineList& words,
                                           std::string_view q) const {
    // No entry holds a NUL, and the packed bytes use it for "no byte here".
    if (q.empty() || q.find('\0') != std::string_view::npos) return {};
    const auto first = static_cast<unsigned char>(q[0]);
    const auto candidateTails = tails(first);
    std::vector<uint32_t> result;
    if (q.size() == 1) {
        result.reserve(candidateTails.size());
        forEachInGroup(first, [&](size_t, uint32_t line) {
            result.push_back(line);
            return true;
        });
        return result;
    }
    // The packed bytes settle queries of up to three bytes, and most candidates of longer
    // ones, without reading the entries' text.
    const size_t tailBytes = std::min(q.size() - 1, kTailBytes);
    const uint16_t mask = tailMask(tailBytes);
    const uint16_t wanted = tailOf(q, tailBytes);
    forEachInGroup(first, [&](size_t c, uint32_t line) {
        if ((candidateTails[c] & mask) != wanted) return true;
        if (q.size() > kTailBytes + 1) {
            const std::string_view entry = words.lineAt(static_cast<int>(line));
            if (entry.size() < q.size() ||
                !beginsWithLowered(entry.substr(kTailBytes + 1), q.substr(kTailBytes + 1))) {
                return true;
            }
        }
        result.push_back(line);
        return true;
    });
    return result;
}

int PrefixIndex::firstOccurrence(const platform::LineList& words, int row) const {
    const std::string_view entry = words.get(row);
    if (entry.empty() || groupStart_.empty()) return words.find(entry);
    const std::string lowered = platform::cp1254::lowered(entry);
    const auto first = static_cast<unsigned char>(lowered[0]);
    const auto candidateTails = tails(first);
    // Equal entries have equal packed bytes, those past their end included.
    const uint16_t wanted = tailOf(lowered);
    int found = -1;
    forEachInGroup(first, [&](size_t c, uint32_t line) {
        if (candidateTails[c] == wanted &&
            equalIgnoringCase(words.lineAt(static_cast<int>(line)), entry)) {
            found = static_cast<int>(line);
        }
        return found < 0;
    });
    if (found >= 0) return found;
    return words.find(entry);  // only when the index does not cover the list
}

size_t PrefixIndex::memoryUsage() const {
    return groupStart_.size() * sizeof(uint32_t) + gapStart_.size() * sizeof(size_t) +
           platform::footprint(gaps_) + platform::footprint(tails_);
}

}  // namespace lookup
