#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The one line scanner: where lines end in a text, by the rule every list and reader shares
// (CR LF, a lone CR and a lone LF each end a line, a NUL ends the text). The load and the split
// of a whole text, a single query's pass over its files and a line's own text all find them
// here. The passes over many bytes look at a 64-byte block at a time with the widest vector
// instructions the processor has, chosen once per program (line_scan_variants.h).
namespace platform {

inline bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Whether `c` ends the text of a line: its terminator, or the NUL that ends the text. Most bytes
// are above CR, which one comparison tells.
inline bool endsText(char c) {
    return static_cast<unsigned char>(c) <= '\r' && (isLineEnd(c) || c == '\0');
}

// Whether text[i] ends a line of a text of `size` bytes: an LF, or a CR that no LF follows.
inline bool endsLineAt(const char* text, size_t i, size_t size) {
    return text[i] == '\n' || (text[i] == '\r' && !(i + 1 < size && text[i + 1] == '\n'));
}

// Where the text of a line that goes on at `from` ends, looking no further than `to`: at its
// terminator, at the NUL that ends the text, or at `to`.
inline size_t textEnd(const char* text, size_t from, size_t to) {
    // Eight bytes at a time: a byte is flagged when it is a CR, an LF or a NUL.
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHigh = 0x8080808080808080u;
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Fu;
    for (; from + 8 <= to; from += 8) {
        uint64_t bytes = 0;
        std::memcpy(&bytes, text + from, 8);
        if constexpr (std::endian::native == std::endian::little) {
            // A borrow can flag a byte wrongly only above a true flag, so the lowest is exact.
            const auto zeroIn = [](uint64_t x) { return (x - kOnes) & ~x & kHigh; };
            const uint64_t flags =
                zeroIn(bytes) | zeroIn(bytes ^ (kOnes * '\r')) | zeroIn(bytes ^ (kOnes * '\n'));
            if (flags != 0) return from + static_cast<size_t>(std::countr_zero(flags)) / 8;
        } else {
            // The first byte is the highest here, where a borrow could flag it wrongly: these
            // flags carry no borrow.
            const auto zeroIn = [](uint64_t x) { return ~(((x & kLow) + kLow) | x | kLow); };
            const uint64_t flags =
                zeroIn(bytes) | zeroIn(bytes ^ (kOnes * '\r')) | zeroIn(bytes ^ (kOnes * '\n'));
            if (flags != 0) return from + static_cast<size_t>(std::countl_zero(flags)) / 8;
        }
    }
    while (from < to && !endsText(text[from])) ++from;
    return from;
}

// Where a step of the split stopped: at the end of its range, or at the NUL that ends the text.
struct SplitStep {
    size_t end;
    bool nul;
};

// Finds the line starts in text[from, to) of a text of `size` bytes, appending them to
// out[lines...], which must have room for to - from more: a line starts just after every
// terminator byte but the CR of a CR LF pair, unless that byte is the text's last. More lines
// than a list can count (kMaxLines, line_split.h) fail with EOutOfResources.
SplitStep findLineStarts(const char* text, size_t from, size_t to, size_t size, uint32_t* out,
                         size_t& lines);

// The bytes of interest at one place of a line: at most four, or any byte.
struct ByteSet {
    char bytes[4] = {};
    bool any = true;
};

// A line found by scanBlocks: where it starts, and how many line ends come before it.
struct LineStart {
    size_t at;
    size_t row;
};

struct BlockScan {
    size_t pos;    // where the next block would start
    size_t found;  // lines written out
    bool nul;      // it stopped at the block at `pos`, which holds a NUL
};

// For a single query's lookup, which needs only where a few lines start: the lines between
// are counted, never split.
//
// Looks at text[pos, end) a 64-byte block at a time, as long as two bytes follow the block and
// `room` can take another block's lines: adds the line ends it passes to `ends`, and writes
// to `found` each line that starts after an end in a block and whose first two bytes are in
// `first` and `second`. A block that holds a NUL is left alone, for the caller to read a byte
// at a time.
BlockScan scanBlocks(const char* text, size_t pos, size_t end, const ByteSet& first,
                     const ByteSet& second, size_t& ends, LineStart* found, size_t room);

// Passes over text from `pos` a 64-byte block at a time, as long as a byte follows the block
// and it holds neither a NUL nor as many line ends as `need`, which is lowered by the ends
// passed. Returns where it stopped.
size_t skipLines(const char* text, size_t pos, size_t end, size_t& need);

// The line ends among the 64 bytes at `text`, which must have one more after them: bit k set
// when text[k] ends a line (a CR or LF, but not the CR of a CR LF), up to the first NUL, which
// ends the text; `nul` tells whether there is one.
uint64_t lineEndsIn(const char* text, bool& nul);

// Where the line after the `need`-th line end (from 1) among the 64 bytes at `text` starts,
// as an offset from `text`; 0 when it holds fewer before its first NUL. The block must have one
// more byte after it, as for lineEndsIn.
size_t afterLineEnds(const char* text, size_t need);

}  // namespace platform
