#include "platform/text/line_split.h"

#include <algorithm>

#include "platform/system/buffer.h"
#include "platform/system/errors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MARUDIN_AVX2 1
#endif

namespace platform {
namespace {

// A reader's step: small enough that its line starts stay in the cache and take little memory.
constexpr size_t kChunk = size_t{16} << 10;

#if defined(MARUDIN_AVX2)
// The split thirty-two bytes at a time, on processors that have AVX2; stops before a block with
// a NUL, or where fewer than thirty-two bytes (and the one after them) are left before `to`.
__attribute__((target("avx2"))) size_t findLineStartsAvx2(const char* text, size_t i, size_t to,
                                                          size_t size, uint32_t* out,
                                                          size_t& lines) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i nul = _mm256_setzero_si256();
    for (; i + 32 <= to && i + 33 <= size; i += 32) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(here, nul)) != 0) break;
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + 1));
        const __m256i isCr = _mm256_cmpeq_epi8(here, cr);
        auto ends = static_cast<uint32_t>(
            _mm256_movemask_epi8(_mm256_or_si256(isCr, _mm256_cmpeq_epi8(here, lf))));
        ends &= ~static_cast<uint32_t>(
            _mm256_movemask_epi8(_mm256_and_si256(isCr, _mm256_cmpeq_epi8(next, lf))));
        if (ends == 0) continue;
        if (lines + 32 > kMaxLines) throw EOutOfResources();
        do {
            out[lines++] =
                static_cast<uint32_t>(i + static_cast<unsigned>(__builtin_ctz(ends)) + 1);
            ends &= ends - 1;
        } while (ends != 0);
    }
    return i;
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

SplitStep findLineStarts(const char* text, size_t from, size_t to, size_t size, uint32_t* out,
                         size_t& lines) {
    size_t i = from;
    bool nulFound = false;
#if defined(MARUDIN_AVX2)
    if (kHasAvx2) i = findLineStartsAvx2(text, i, to, size, out, lines);
#endif
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    for (; i + 16 <= to && i + 17 <= size; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(here, nul)) != 0) break;  // byte by byte below
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 1));
        const __m128i isCr = _mm_cmpeq_epi8(here, cr);
        unsigned ends =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isCr, _mm_cmpeq_epi8(here, lf))));
        ends &= ~static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(isCr, _mm_cmpeq_epi8(next, lf))));
        if (ends == 0) continue;
        if (lines + 16 > kMaxLines) throw EOutOfResources();
        do {
            out[lines++] =
                static_cast<uint32_t>(i + static_cast<unsigned>(__builtin_ctz(ends)) + 1);
            ends &= ends - 1;
        } while (ends != 0);
    }
#endif
    for (; i < to; ++i) {
        if (text[i] == '\0') {
            nulFound = true;
            break;
        }
        const bool crOfPair = text[i] == '\r' && i + 1 < size && text[i + 1] == '\n';
        if (isLineEnd(text[i]) && !crOfPair && i + 1 < size) {
            if (lines >= kMaxLines) throw EOutOfResources();
            out[lines++] = static_cast<uint32_t>(i + 1);
        }
    }
    return {i, nulFound};
}

LineReader::LineReader(const char* text, size_t size)
    : text_(text), size_(size), finished_(size == 0), starts_(kChunk + 1) {
    if (size != 0) starts_[found_++] = 0;
}

void LineReader::findMore() {
    // The line still open moves to the front; the chunk's starts follow it.
    starts_[0] = starts_[found_ - 1];
    found_ = 1;
    at_ = 0;
    const size_t to = std::min(scanned_ + kChunk, size_);
    size_t lines = found_;
    const SplitStep step = findLineStarts(text_, scanned_, to, size_, starts_.data(), lines);
    scanned_ = step.end;
    if (step.nul) size_ = step.end;
    found_ = lines;
    if (step.nul || scanned_ == size_) {
        while (found_ > 0 && starts_[found_ - 1] >= size_) --found_;
        finished_ = true;
    }
}

bool LineReader::next(std::string_view& line) {
    while (at_ + 1 >= found_ && !finished_) findMore();
    if (at_ >= found_) return false;
    const size_t next = at_ + 1 < found_ ? starts_[at_ + 1] : size_;
    line = lineBetween(text_, starts_[at_], next);
    ++at_;
    return true;
}

bool LineReader::skip(size_t count) {
    while (count > 0) {
        while (at_ + 1 >= found_ && !finished_) findMore();
        if (at_ >= found_) return false;
        // Lines whose end is known can be passed at once, a chunk at a time.
        const size_t whole = finished_ ? found_ - at_ : found_ - 1 - at_;
        const size_t step = std::min(count, whole);
        at_ += step;
        count -= step;
    }
    return true;
}

}  // namespace platform
