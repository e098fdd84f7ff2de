#include "lookup/prefix_index.h"

#include <algorithm>
#include <array>
#include <cstring>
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
uint16_t tailMask(size_t bytes) {
    return static_cast<uint16_t>(bytes >= kTailBytes ? 0xFFFFu : (1u << (8 * bytes)) - 1);
}

constexpr uint64_t kEveryHighBit = 0x8080808080808080u;

// The sum of eight bytes below 0x80.
uint32_t byteSum(uint64_t eight) {
    constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFu;
    const uint64_t pairs = (eight & kEvenBytes) + ((eight >> 8) & kEvenBytes);
    return static_cast<uint32_t>((pairs * 0x0001000100010001u) >> 48);
}

// Which entries of a group are worth a visit, for a query of one byte: all.
struct EveryEntry {
    bool anyOfEight(size_t) const { return true; }
    bool one(size_t) const { return true; }
};

// Which entries of a group have the tail wanted under a mask. Eight are tested at once, four
// tails to a 64-bit word.
class TailIs {
public:
    TailIs(std::span<const uint16_t> tails, uint16_t mask, uint16_t wanted)
        : tails_(tails),
          mask_(mask),
          wanted_(wanted),
          maskLanes_(kLanes * mask),
          wantedLanes_(kLanes * wanted) {}

    bool one(size_t c) const { return (tails_[c] & mask_) == wanted_; }
    // Whether any of entries c to c + 7 has it.
    bool anyOfEight(size_t c) const {
        uint64_t four[2];
        std::memcpy(four, tails_.data() + c, sizeof four);
        return hasZeroLane((four[0] & maskLanes_) ^ wantedLanes_) ||
               hasZeroLane((four[1] & maskLanes_) ^ wantedLanes_);
    }

private:
    static constexpr uint64_t kLanes = 0x0001000100010001u;
    static bool hasZeroLane(uint64_t x) { return ((x - kLanes) & ~x & (kLanes << 15)) != 0; }

    std::span<const uint16_t> tails_;
    uint16_t mask_;
    uint16_t wanted_;
    uint64_t maskLanes_;
    uint64_t wantedLanes_;
};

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
            counts_.gapBytes[group] +=
                row_gaps::bytesOf(row_gaps::gapTo(i, counts_.lastLine[group]));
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
        row_gaps::write(gapAt[group], row_gaps::gapTo(static_cast<int64_t>(i), lastLine[group]));
        lastLine[group] = static_cast<int64_t>(i);
    }
}

// A counting sort: the groups' sizes were counted while the lines were found.
PrefixIndex PrefixIndex::Builder::finish(const platform::LineList& words) {
    PrefixIndex index;
    index.groupStart_.assign(257, 0);
    index.gapStart_.assign(257, 0);
    for (size_t k = 0; k < 256; ++k) {
        index.groupStart_[k + 1] = index.groupStart_[k] + counts_.groupSizes[k];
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

template <typename Sieve, typename Visit>
void PrefixIndex::forEachInGroup(unsigned char first, const Sieve& sieve, Visit&& visit) const {
    if (groupStart_.empty()) return;
    const uint8_t* at = gaps_.data() + gapStart_[first];
    const size_t entries = groupStart_[first + 1u] - groupStart_[first];
    uint32_t line = 0;  // the first gap is the first line itself
    size_t c = 0;
    while (c < entries) {
        // Eight entries at a time where their gaps take a byte each, as most do: a query of a
        // letter or two reads a whole group, a tenth of a large list. Eight entries left have at
        // least eight bytes of gaps left.
        uint64_t eight = 0;
        if (c + 8 <= entries) std::memcpy(&eight, at, 8);
        if (c + 8 <= entries && (eight & kEveryHighBit) == 0) {
            if (sieve.anyOfEight(c)) {
                for (size_t k = 0; k < 8; ++k) {
                    line += at[k];
                    if (sieve.one(c + k) && !visit(c + k, line)) return;
                }
            } else {
                line += byteSum(eight);
            }
            at += 8;
            c += 8;
            continue;
        }
        line += row_gaps::read(at);
        if (sieve.one(c) && !visit(c, line)) return;
        ++c;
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
        forEachInGroup(first, EveryEntry(), [&result](size_t, uint32_t line) {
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
    // The rest of a longer query, read from the entry's text: apart, as it is seldom needed,
    // so that the test of the packed bytes stays in the loop.
    const auto restMatches = [&words, q](uint32_t line) {
        const std::string_view entry = words.lineAt(static_cast<int>(line));
        return entry.size() >= q.size() &&
               beginsWithLowered(entry.substr(kTailBytes + 1), q.substr(kTailBytes + 1));
    };
    const bool longer = q.size() > kTailBytes + 1;
    forEachInGroup(first, TailIs(candidateTails, mask, wanted), [&](size_t, uint32_t line) {
        if (!longer || restMatches(line)) result.push_back(line);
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
    forEachInGroup(first, TailIs(candidateTails, 0xFFFF, wanted), [&](size_t, uint32_t line) {
        if (equalIgnoringCase(words.lineAt(static_cast<int>(line)), entry)) {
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
