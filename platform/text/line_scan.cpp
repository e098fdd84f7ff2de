#include "platform/text/line_blocks.h"

#include <cstring>

#include "platform/text/line_block_variants.h"
#include "platform/text/line_blocks_kernel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

#if defined(MARUDIN_AVX2_BLOCKS)
namespace avx2 {
BlockPasses passes();  // line_blocks_avx2.cpp, built for AVX2
}  // namespace avx2
#endif

namespace {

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
    static const BlockPasses passes = blockPassVariants().front();
    return passes;
}

}  // namespace

std::vector<BlockPasses> blockPassVariants() {
    std::vector<BlockPasses> variants;
#if defined(MARUDIN_AVX2_BLOCKS)
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) {
        variants.push_back(avx2::passes());
    }
#endif
    variants.push_back(passesOf<Lanes>(kLanesName));
    return variants;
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

}  // namespace platform
