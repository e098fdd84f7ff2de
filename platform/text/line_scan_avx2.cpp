// The scanner's block passes for processors with AVX2, built with those instructions (and
// popcnt); only called once the processor is known to have them.
#include <immintrin.h>

#include <bit>

#include "platform/text/line_scan_kernel.h"

namespace platform::avx2 {
namespace {

struct Lanes {
    using Vector = __m256i;
    static constexpr int kWidth = 32;
    static Vector load(const char* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static Vector splat(char c) { return _mm256_set1_epi8(c); }
    static Vector eq(Vector a, Vector b) { return _mm256_cmpeq_epi8(a, b); }
    static Vector either(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static Vector both(Vector a, Vector b) { return _mm256_and_si256(a, b); }
    static Vector butNot(Vector a, Vector b) { return _mm256_andnot_si256(b, a); }
    static uint32_t mask(Vector v) { return static_cast<uint32_t>(_mm256_movemask_epi8(v)); }
    static size_t count(uint64_t bits) { return static_cast<size_t>(std::popcount(bits)); }
};

}  // namespace

BlockPasses passes() {
    return passesOf<Lanes>("avx2");
}

}  // namespace platform::avx2
