#pragma once

#include <cstddef>
#include <cstdint>

// Rows in file order kept as the gaps between them, seven bits a byte with the top bit saying
// another byte follows: the rows of a group of a large list lie close, so most gaps take a byte.
namespace lookup::row_gaps {

// A row as its gap from the row before it in its group (-1 when there is none): the first one
// as itself.
inline uint32_t gapTo(int64_t row, int64_t before) {
    return static_cast<uint32_t>(row - (before < 0 ? 0 : before));
}

// How many bytes `gap` takes.
inline size_t bytesOf(uint32_t gap) {
    size_t bytes = 1;
    while (gap >= 0x80) {
        gap >>= 7;
        ++bytes;
    }
    return bytes;
}

// Writes `gap` at `at`, which moves past it.
inline void write(uint8_t*& at, uint32_t gap) {
    while (gap >= 0x80) {
        *at++ = static_cast<uint8_t>((gap & 0x7F) | 0x80);
        gap >>= 7;
    }
    *at++ = static_cast<uint8_t>(gap);
}

// Reads the gap at `at`, which moves past it.
inline uint32_t read(const uint8_t*& at) {
    uint32_t gap = 0;
    for (int shift = 0;; shift += 7) {
        gap |= static_cast<uint32_t>(*at & 0x7F) << shift;
        if ((*at++ & 0x80) == 0) return gap;
    }
}

}  // namespace lookup::row_gaps
