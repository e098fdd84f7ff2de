#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/system/buffer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Splitting text into lines, the one rule every list and reader shares: CR LF, a lone CR and a
// lone LF each end a line, a NUL ends the text, and a terminator at the very end adds no empty
// line.
namespace platform {

// The most lines a list can count, and the most bytes of text it can hold.
inline constexpr size_t kMaxLines = 2147483647;
inline constexpr size_t kMaxTextBytes = 4294967295;

// Where a step of the split stopped: at the end of its range, or at the NUL that ends the text.
struct SplitStep {
    size_t end;
    bool nul;
};

// Finds the line starts in text[from, to) of a text of `size` bytes, appending them to
// out[lines...], which must have room for to - from more: a line starts just after every
// terminator byte but the CR of a CR LF pair, unless that byte is the text's last. Many bytes
// are looked at a time where the processor allows. More lines than a list can count fail at
// once with EOutOfResources.
SplitStep findLineStarts(const char* text, size_t from, size_t to, size_t size, uint32_t* out,
                         size_t& lines);

inline bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The line that starts at `begin` when the next one starts at `next` (or the text ends there):
// whatever CR or LF ends the span is its terminator, since a line's own bytes never are.
inline std::string_view lineBetween(const char* text, size_t begin, size_t next) {
    size_t end = next;
    if (end > begin && text[end - 1] == '\n') --end;
    if (end > begin && text[end - 1] == '\r' && (end == next || text[end] == '\n')) --end;
    return {text + begin, end - begin};
}

// Line ends in 64 bytes of text, for passes that only need where some lines start, such as a
// single query's: counting ends a block at a time passes over the lines between.
struct LineBlock {
    uint64_t ends;        // bit k: text[k] ends a line (a CR or LF, but not the CR of a CR LF)
    uint64_t nul;         // bit k: text[k] is a NUL
    uint64_t firstAfter;  // bit k: text[k + 1] is one of the bytes asked for
};

// Set bits of a block's mask. Without a popcnt instruction in the build's baseline the compiler's
// own builtin is a library call; this is a few instructions inline.
inline size_t countBits(uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<size_t>((bits * 0x0101010101010101u) >> 56);
}

// The bytes a line may begin with to be of interest to lineBlock: at most four, or any byte.
struct FirstBytes {
    char bytes[4] = {};
    bool any = true;
};

// `text` must have 65 bytes: the 64 looked at and the one after them. Inline, as the passes
// call it for every block.
inline LineBlock lineBlock(const char* text, const FirstBytes& first) {
    LineBlock block{0, 0, first.any ? ~uint64_t{0} : 0};
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    __m128i wanted[4];
    for (int b = 0; b < 4; ++b) wanted[b] = _mm_set1_epi8(first.bytes[b]);
    for (int part = 0; part < 4; ++part) {
        const char* p = text + 16 * part;
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i isCr = _mm_cmpeq_epi8(here, cr);
        const __m128i isEnd = _mm_andnot_si128(_mm_and_si128(isCr, _mm_cmpeq_epi8(next, lf)),
                                               _mm_or_si128(isCr, _mm_cmpeq_epi8(here, lf)));
        const int shift = 16 * part;
        block.ends |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(isEnd)))
                      << shift;
        block.nul |= static_cast<uint64_t>(
                         static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, nul))))
                     << shift;
        if (!first.any) {
            const __m128i isFirst = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(next, wanted[0]), _mm_cmpeq_epi8(next, wanted[1])),
                _mm_or_si128(_mm_cmpeq_epi8(next, wanted[2]), _mm_cmpeq_epi8(next, wanted[3])));
            block.firstAfter |=
                static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(isFirst))) << shift;
        }
    }
#else
    for (int k = 0; k < 64; ++k) {
        const char c = text[k];
        const bool end = c == '\n' || (c == '\r' && text[k + 1] != '\n');
        block.ends |= static_cast<uint64_t>(end) << k;
        block.nul |= static_cast<uint64_t>(c == '\0') << k;
        if (!first.any) {
            const char n = text[k + 1];
            const bool wanted = n == first.bytes[0] || n == first.bytes[1] || n == first.bytes[2] ||
                                n == first.bytes[3];
            block.firstAfter |= static_cast<uint64_t>(wanted) << k;
        }
    }
#endif
    return block;
}

// The lines of a text one after another, read once and kept nowhere: for a single pass over a
// file, such as one query's lookup.
class LineReader {
public:
    LineReader(const char* text, size_t size);

    // The next line, or false after the last.
    bool next(std::string_view& line);
    // Passes over the next `count` lines without looking at them; false if the text ended first.
    bool skip(size_t count);

private:
    void findMore();

    const char* text_;
    size_t size_;
    size_t scanned_ = 0;
    bool finished_ = false;
    Buffer<uint32_t> starts_;  // this chunk's line starts, and the one still open
    size_t found_ = 0;
    size_t at_ = 0;  // the next line to hand out, in starts_
};

}  // namespace platform
