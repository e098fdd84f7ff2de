#include "lookup/prefix_index.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <future>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Sixteen entries' gaps, read at once: a query of a letter or two reads a whole group, a tenth of
// a large list, and most gaps take a byte.
class SixteenGaps {
public:
    explicit SixteenGaps(const uint8_t* at)
        : bytes_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))) {}

    // Whether each of them takes a byte.
    bool oneByteEach() const { return _mm_movemask_epi8(bytes_) == 0; }
    uint32_t sum() const {
        const __m128i sums = _mm_sad_epu8(bytes_, _mm_setzero_si128());
        return static_cast<uint32_t>(_mm_cvtsi128_si32(sums) +
                                     _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
    // The sums of the first one, two, ... sixteen of them, in halves of eight added up in three
    // steps each; at most 16 * 127.
    std::array<uint16_t, 16> runningSums() const {
        const __m128i zero = _mm_setzero_si128();
        __m128i low = _mm_unpacklo_epi8(bytes_, zero);
        __m128i high = _mm_unpackhi_epi8(bytes_, zero);
        low = _mm_add_epi16(low, _mm_slli_si128(low, 2));
        high = _mm_add_epi16(high, _mm_slli_si128(high, 2));
        low = _mm_add_epi16(low, _mm_slli_si128(low, 4));
        high = _mm_add_epi16(high, _mm_slli_si128(high, 4));
        low = _mm_add_epi16(low, _mm_slli_si128(low, 8));
        high = _mm_add_epi16(high, _mm_slli_si128(high, 8));
        high = _mm_add_epi16(high, _mm_set1_epi16(static_cast<short>(_mm_extract_epi16(low, 7))));
        std::array<uint16_t, 16> sums;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums.data()), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums.data() + 8), high);
        return sums;
    }

private:
    __m128i bytes_;
};
#else
class SixteenGaps {
public:
    explicit SixteenGaps(const uint8_t* at) { std::memcpy(bytes_.data(), at, bytes_.size()); }

    bool oneByteEach() const {
        return std::all_of(bytes_.begin(), bytes_.end(), [](uint8_t gap) { return gap < 0x80; });
    }
    uint32_t sum() const { return runningSums()[15]; }
    std::array<uint16_t, 16> runningSums() const {
        std::array<uint16_t, 16> sums;
        uint16_t sum = 0;
        for (size_t k = 0; k < 16; ++k) sums[k] = sum = static_cast<uint16_t>(sum + bytes_[k]);
        return sums;
    }

private:
    std::array<uint8_t, 16> bytes_;
};
#endif

// Which entries of a group are worth a visit, for a query of one byte: all.
struct EveryEntry {};

// Which entries of a group have the tail wanted under a mask.
class TailIs {
public:
    TailIs(std::span<const uint16_t> tails, uint16_t mask, uint16_t wanted)
        : tails_(tails), mask_(mask), wanted_(wanted) {}

    bool one(size_t c) const { return (tails_[c] & mask_) == wanted_; }
    // Which of entries c to c + 15 have it: bit k for entry c + k.
    uint32_t ofSixteen(size_t c) const {
#if defined(__SSE2__)
        const __m128i mask = _mm_set1_epi16(static_cast<short>(mask_));
        const __m128i wanted = _mm_set1_epi16(static_cast<short>(wanted_));
        const auto* at = reinterpret_cast<const __m128i*>(tails_.data() + c);
        const __m128i first = _mm_cmpeq_epi16(_mm_and_si128(_mm_loadu_si128(at), mask), wanted);
        const __m128i second =
            _mm_cmpeq_epi16(_mm_and_si128(_mm_loadu_si128(at + 1), mask), wanted);
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(first, second)));
#else
        uint32_t passing = 0;
        for (size_t k = 0; k < 16; ++k) passing |= static_cast<uint32_t>(one(c + k)) << k;
        return passing;
#endif
    }

private:
    std::span<const uint16_t> tails_;
    uint16_t mask_;
    uint16_t wanted_;
};

}  // namespace

// The steps of PrefixIndex::of, a counting sort: the groups are counted from the lines' keys,
// then each line is put in its group's place by its key, taken again. Each step is done a piece of
// the list at a time, by two threads that take the next piece left as they come: the other core may
// be busy with the meaning file for part of the time, and a thread given half the work at the start
// would leave the other one waiting.
class PrefixIndex::Builder {
public:
    explicit Builder(const platform::LineList& words)
        : words_(words), lines_(static_cast<size_t>(words.count())) {
        // A small list is one piece, not worth a thread.
        constexpr size_t kPieces = 32;
        constexpr size_t kFewestLines = size_t{1} << 15;
        const size_t pieceLines = std::max(kFewestLines, (lines_ + kPieces - 1) / kPieces);
        for (size_t from = 0; from == 0 || from < lines_; from += pieceLines) {
            pieces_.push_back({from, std::min(lines_, from + pieceLines), {}, {}});
        }
    }

    PrefixIndex build() {
        eachPiece([this](Piece& piece) { count(piece); });
        // What comes before each piece, and the groups' places.
        Counts before;
        for (Piece& piece : pieces_) {
            piece.before = before;
            for (size_t k = 0; k < 256; ++k) {
                const Counts& own = piece.own;
                if (own.groupSizes[k] == 0) continue;
                // The piece's first line of the group is a gap from the last one before it.
                before.gapBytes[k] +=
                    own.gapBytes[k] - row_gaps::bytesOf(row_gaps::gapTo(own.firstLine[k], -1)) +
                    row_gaps::bytesOf(row_gaps::gapTo(own.firstLine[k], before.lastLine[k]));
                before.groupSizes[k] += own.groupSizes[k];
                before.lastLine[k] = own.lastLine[k];
            }
        }
        PrefixIndex index = arrange(before);
        eachPiece([this, &index](const Piece& piece) { place(index, piece); });
        return index;
    }

private:
    // What lines have put in each group.
    struct Counts {
        std::array<uint32_t, 256> groupSizes{};
        std::array<size_t, 256> gapBytes{};  // the group's gaps' bytes
        std::array<int64_t, 256> firstLine = noLines();
        std::array<int64_t, 256> lastLine = noLines();

        static std::array<int64_t, 256> noLines() {
            std::array<int64_t, 256> lines;
            lines.fill(-1);
            return lines;
        }
    };
    struct Piece {
        size_t from;  // lines [from, to)
        size_t to;
        Counts own;     // its own lines, as if none came before it
        Counts before;  // the lines before it
    };

    // Does `step` for every piece, on this thread and one more when there are several.
    template <typename Step>
    void eachPiece(Step step) {
        std::atomic<size_t> next = 0;
        const auto work = [&] {
            for (size_t p = next++; p < pieces_.size(); p = next++) step(pieces_[p]);
        };
        if (pieces_.size() == 1) return work();
        std::future<void> other = std::async(std::launch::async, work);
        work();
        other.get();
    }

    // A line's key from its first bytes: its lowered first byte, then its packed next two; 0 for
    // an empty line.
    static uint32_t keyOf(std::string_view beginning) {
        if (beginning.empty()) return 0;
        // No line holds a NUL, so a lowered first byte is never 0.
        return lowerByte(beginning[0]) | static_cast<uint32_t>(tailOf(beginning)) << 8;
    }

    // Counts the piece's lines in their groups.
    void count(Piece& piece) const {
        Counts& counts = piece.own;
        words_.forEachBeginning(
            piece.from, piece.to, 1, [&counts](size_t i, std::string_view first) {
                if (first.empty()) return;
                const unsigned group = lowerByte(first[0]);
                const auto row = static_cast<int64_t>(i);
                ++counts.groupSizes[group];
                counts.gapBytes[group] +=
                    row_gaps::bytesOf(row_gaps::gapTo(row, counts.lastLine[group]));
                if (counts.lastLine[group] < 0) counts.firstLine[group] = row;
                counts.lastLine[group] = row;
            });
    }

    // The index's groups laid out for the counts of all the lines.
    static PrefixIndex arrange(const Counts& all) {
        PrefixIndex index;
        index.groupStart_.assign(257, 0);
        index.gapStart_.assign(257, 0);
        for (size_t k = 0; k < 256; ++k) {
            index.groupStart_[k + 1] = index.groupStart_[k] + all.groupSizes[k];
            index.gapStart_[k + 1] = index.gapStart_[k] + all.gapBytes[k];
        }
        const uint32_t entries = index.groupStart_[256];
        // Filled in scattered order, but their memory is not asked for ahead: given a huge page at
        // a time as the writes first reach it, it is fresh in the processor's cache when they
        // come, where memory given all at once ahead is not.
        index.gaps_.resize(index.gapStart_[256]);
        index.tails_.resize(entries);
        return index;
    }

    // Puts the piece's lines in their groups, after the lines before it.
    void place(PrefixIndex& index, const Piece& piece) const {
        // Where each group's next entry goes, in arrays of this function's own, which the
        // index's bytes written cannot alias.
        std::array<uint16_t*, 256> tailAt;
        std::array<uint8_t*, 256> gapAt;
        std::array<int64_t, 256> lastLine;
        for (size_t k = 0; k < 256; ++k) {
            tailAt[k] = index.tails_.data() + index.groupStart_[k] + piece.before.groupSizes[k];
            gapAt[k] = index.gaps_.data() + index.gapStart_[k] + piece.before.gapBytes[k];
            lastLine[k] = piece.before.lastLine[k];
        }
        words_.forEachBeginning(
            piece.from, piece.to, kTailBytes + 1, [&](size_t i, std::string_view beginning) {
                const uint32_t key = keyOf(beginning);
                if (key == 0) return;
                const uint32_t group = key & 0xFF;
                *tailAt[group]++ = static_cast<uint16_t>(key >> 8);
                row_gaps::write(gapAt[group],
                                row_gaps::gapTo(static_cast<int64_t>(i), lastLine[group]));
                lastLine[group] = static_cast<int64_t>(i);
            });
    }

    const platform::LineList& words_;
    size_t lines_;
    std::vector<Piece> pieces_;
};

PrefixIndex PrefixIndex::of(const platform::LineList& words) {
    return Builder(words).build();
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
    if constexpr (std::is_same_v<Sieve, EveryEntry>) {
        // Every one, as for a query of one byte: the gaps are added as they come, eight at a
        // time where each takes a byte.
        while (c < entries) {
            uint64_t eight = 0;
            if (c + 8 <= entries) std::memcpy(&eight, at, sizeof eight);
            if (c + 8 <= entries && (eight & 0x8080808080808080u) == 0) {
                for (size_t k = 0; k < 8; ++k) {
                    line += at[k];
                    if (!visit(c + k, line)) return;
                }
                at += 8;
                c += 8;
                continue;
            }
            line += row_gaps::read(at);
            if (!visit(c, line)) return;
            ++c;
        }
    } else {
        while (c < entries) {
            // Sixteen entries at a time where their gaps take a byte each. Sixteen entries left
            // have at least sixteen bytes of gaps left.
            if (c + 16 <= entries) {
                const SixteenGaps gaps(at);
                if (gaps.oneByteEach()) {
                    if (uint32_t passing = sieve.ofSixteen(c)) {
                        const std::array<uint16_t, 16> sums = gaps.runningSums();
                        for (; passing != 0; passing &= passing - 1) {
                            const auto k = static_cast<size_t>(std::countr_zero(passing));
                            if (!visit(c + k, line + sums[k])) return;
                        }
                        line += sums[15];
                    } else {
                        line += gaps.sum();
                    }
                    at += 16;
                    c += 16;
                    continue;
                }
            }
            line += row_gaps::read(at);
            if (sieve.one(c) && !visit(c, line)) return;
            ++c;
        }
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
