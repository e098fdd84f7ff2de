/*
 * Finds where lines start and end in a text, handing whole blocks to a set of block passes and
 * finishing the leftover bytes one at a time. The passes are built from a Lanes type, a small set
 * of byte-vector operations with an SSE2 form and a portable one, and an AVX2 set joins them where
 * the build and the processor have it. The set is picked once, at the first call, and the scanning
 * functions at the end go through that choice.
 */
#include "platform/text/line_scan.h"

#include <cstring>

#include "platform/system/errors.h"
#include "platform/text/line_scan_kernel.h"
#include "platform/text/line_scan_variants.h"
#include "platform/text/line_split.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

#if defined(MARUDIN_AVX2_SCAN)
namespace avx2 {
BlockPasses passes();  // line_scan_avx2.cpp, built for AVX2
}  // namespace avx2
#endif

namespace {

// How many bits are set, without the popcnt instruction, which the baseline may lack: there
// std::popcount would be a library call for every block.
size_t countBits(uint64_t bits) {
    // Each pair of bits becomes its own count: 11 minus 01 gives 10, which is two.
    bits -= (bits >> 1) & 0x5555555555555555u;
    // Masked before adding, as two pairs can sum to 4, which needs a third bit.
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    // A nibble's sum is at most 8 and still fits, so one mask after the addition is enough.
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    // The multiplication adds all eight byte counts into the top byte; their sum is at most 64, so
    // it cannot overflow.
    return static_cast<size_t>((bits * 0x0101010101010101u) >> 56);
}

#if defined(__SSE2__)
// The baseline of every x86-64 processor.
struct Lanes {
    using Vector = __m128i;
    static constexpr int kWidth = 16;
    static Vector load(const char* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static Vector splat(char c) { return _mm_set1_epi8(c); }
    static Vector eq(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
    static Vector either(Vector a, Vector b) { return _mm_or_si128(a, b); }
    static Vector both(Vector a, Vector b) { return _mm_and_si128(a, b); }
    // The instruction complements its first operand, so the arguments are swapped to give a & ~b.
    static Vector butNot(Vector a, Vector b) { return _mm_andnot_si128(b, a); }
    static uint32_t mask(Vector v) { return static_cast<uint32_t>(_mm_movemask_epi8(v)); }
    static size_t count(uint64_t bits) { return countBits(bits); }
};
constexpr const char* kLanesName = "sse2";
#else
// Eight bytes at a time, one by one, where no vector instructions are known.
struct Lanes {
    struct Vector {
        unsigned char b[8];
    };
    static constexpr int kWidth = 8;
    static Vector load(const char* p) {
        Vector v;
        std::memcpy(v.b, p, 8);
        return v;
    }
    static Vector splat(char c) {
        Vector v;
        std::memset(v.b, static_cast<unsigned char>(c), 8);
        return v;
    }
    template <typename Op>
    static Vector each(Vector a, Vector b, Op op) {
        for (int i = 0; i < 8; ++i) a.b[i] = static_cast<unsigned char>(op(a.b[i], b.b[i]));
        return a;
    }
    static Vector eq(Vector a, Vector b) {
        // A match must set the top bit, the only one mask() reads.
        return each(a, b, [](unsigned x, unsigned y) { return x == y ? 0xFF : 0; });
    }
    static Vector either(Vector a, Vector b) {
        return each(a, b, [](unsigned x, unsigned y) { return x | y; });
    }
    static Vector both(Vector a, Vector b) {
        return each(a, b, [](unsigned x, unsigned y) { return x & y; });
    }
    static Vector butNot(Vector a, Vector b) {
        return each(a, b, [](unsigned x, unsigned y) { return x & ~y; });
    }
    static uint32_t mask(Vector v) {
        uint32_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<uint32_t>(v.b[i] >> 7) << i;
        return bits;
    }
    static size_t count(uint64_t bits) { return countBits(bits); }
};
constexpr const char* kLanesName = "portable";
#endif

const BlockPasses& inUse() {
    // Initialised once, even when threads race to the first call.
    static const BlockPasses passes = blockPassVariants().front();
    return passes;
}

}  // namespace

// In order of preference, as inUse() takes the first. The Lanes set is added unconditionally, so
// the list is never empty.
std::vector<BlockPasses> blockPassVariants() {
    std::vector<BlockPasses> variants;
#if defined(MARUDIN_AVX2_SCAN)
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) {
        variants.push_back(avx2::passes());
    }
#endif
    variants.push_back(passesOf<Lanes>(kLanesName));
    return variants;
}

SplitStep findLineStarts(const char* text, size_t from, size_t to, size_t size, uint32_t* out,
                         size_t& lines) {
    size_t i = inUse().starts(text, from, to, size, out, lines);
    bool nulFound = false;
    // The last bytes, or the block with the NUL, one at a time.
    for (; i < to; ++i) {
        if (text[i] == '\0') {
            nulFound = true;
            break;
        }
        // Tested against the text's size, not `to`: a line may start just past this chunk, but a
        // terminator at the very end starts none. In "a\nb\n" the first writes 2 and the second
        // nothing.
        if (endsLineAt(text, i, size) && i + 1 < size) out[lines++] = static_cast<uint32_t>(i + 1);
    }
    // `out` has room for a line a byte, so the count is checked once, after the step.
    if (lines > kMaxLines) throw EOutOfResources();
    return {i, nulFound};
}

BlockScan scanBlocks(const char* text, size_t pos, size_t end, const ByteSet& first,
                     const ByteSet& second, size_t& ends, LineStart* found, size_t room) {
    return inUse().scan(text, pos, end, first, second, ends, found, room);
}

size_t skipLines(const char* text, size_t pos, size_t end, size_t& need) {
    return inUse().skip(text, pos, end, need);
}

uint64_t lineEndsIn(const char* text, bool& nul) {
    return inUse().endsIn(text, nul);
}

// The offset just past the need-th line end in the block, or 0 when it has fewer; a real result is
// at least 1. With ends at bytes 3 and 7 and need 2, the loop clears bit 3, and bit 7 gives 8.
size_t afterLineEnds(const char* text, size_t need) {
    bool nul = false;
    uint64_t ends = lineEndsIn(text, nul);
    for (size_t j = 1; j < need && ends != 0; ++j) ends &= ends - 1;
    if (ends == 0) return 0;
    return static_cast<size_t>(std::countr_zero(ends)) + 1;
}

}  // namespace platform
