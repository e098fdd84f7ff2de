#pragma once

#include <cstddef>
#include <cstdint>

// Passing over text 64 bytes at a time, for a single query's lookup, which needs only where a
// few lines start: the lines between are counted, never split. The line rule is line_split.h's.
// The passes use the widest vector instructions the processor has.
namespace platform {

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

// How many bits are set.
inline size_t countBits(uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<size_t>((bits * 0x0101010101010101u) >> 56);
}

}  // namespace platform
