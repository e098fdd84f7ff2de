#include "line_list.h"

#include <cstring>
#include <limits>

#include "cp1254.h"
#include "errors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lookup {
namespace {

constexpr size_t kMaxText = std::numeric_limits<uint32_t>::max();
constexpr size_t kMaxLines = std::numeric_limits<int>::max();

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Where each line of `text` starts, in one pass that also finds the NUL ending the text:
// `size` becomes the length of the usable text. A line starts at 0 and just after every
// terminator byte but the CR of a CR LF pair; a terminator at the very end starts nothing.
// Sixteen bytes are looked at a time where the platform allows. More lines than a list can
// count fail at once with EOutOfResources, before more memory is touched.
platform::Buffer<uint32_t> lineStarts(const char* text, size_t& size) {
    if (size == 0) return {};
    // Room for the worst case, one line a byte, is only address space: what is never written
    // is never given memory, so the scan neither grows nor copies the array.
    platform::Buffer<uint32_t> starts;
    starts.resize(size + 1);
    uint32_t* out = starts.data();
    size_t count = 0;
    out[count++] = 0;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    for (; i + 17 <= size; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        if (const int nuls = _mm_movemask_epi8(_mm_cmpeq_epi8(here, nul)); nuls != 0) {
            size = i + static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(nuls)));
            break;  // the rest, up to the NUL, byte by byte below
        }
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 1));
        const __m128i isCr = _mm_cmpeq_epi8(here, cr);
        unsigned ends =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isCr, _mm_cmpeq_epi8(here, lf))));
        ends &= ~static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(isCr, _mm_cmpeq_epi8(next, lf))));
        if (ends == 0) continue;
        if (count + 16 > kMaxLines) throw platform::EOutOfResources();
        do {
            out[count++] =
                static_cast<uint32_t>(i + static_cast<unsigned>(__builtin_ctz(ends)) + 1);
            ends &= ends - 1;
        } while (ends != 0);
    }
#endif
    for (; i < size; ++i) {
        if (text[i] == '\0') {
            size = i;
            break;
        }
        const bool crOfPair = text[i] == '\r' && i + 1 < size && text[i + 1] == '\n';
        if (isLineEnd(text[i]) && !crOfPair && i + 1 < size) {
            if (count >= kMaxLines) throw platform::EOutOfResources();
            out[count++] = static_cast<uint32_t>(i + 1);
        }
    }
    // A terminator just before the NUL ends the text, so it starts no line.
    while (count > 0 && out[count - 1] >= size) --count;
    starts.resize(count);
    return starts;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (platform::cp1254::toLower(a[i]) != platform::cp1254::toLower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string_view LineList::lineAt(int i) const noexcept {
    const size_t begin = starts_[i];
    const size_t next = static_cast<size_t>(i) + 1 < starts_.size() ? starts_[i + 1] : text_.size();
    // A line's own bytes are never CR or LF, so whatever of those ends the span is its
    // terminator: CR LF, CR or LF, or nothing for a last line without one.
    size_t end = next;
    if (end > begin && text_[end - 1] == '\n') --end;
    if (end > begin && text_[end - 1] == '\r' && (end == next || text_[end] == '\n')) --end;
    return {text_.data() + begin, end - begin};
}

std::string_view LineList::get(int i) const {
    if (i < 0 || i >= count()) throw platform::EStringListError(i);
    return lineAt(i);
}

void LineList::put(int i, std::string_view newLine) {
    if (i < 0 || i > count()) throw platform::EOutOfResources();
    if (i == count()) {
        append(newLine);
        return;
    }
    if (text_.size() + newLine.size() > kMaxText) throw platform::EOutOfResources();
    const std::string_view old = lineAt(i);
    const auto begin = text_.begin() + starts_[i];
    text_.insert(text_.erase(begin, begin + static_cast<std::ptrdiff_t>(old.size())),
                 newLine.begin(), newLine.end());
    const auto delta = static_cast<int64_t>(newLine.size()) - static_cast<int64_t>(old.size());
    for (size_t j = static_cast<size_t>(i) + 1; j < starts_.size(); ++j) {
        starts_[j] = static_cast<uint32_t>(starts_[j] + delta);
    }
}

void LineList::append(std::string_view newLine) {
    if (text_.size() + newLine.size() + 2 > kMaxText || starts_.size() >= kMaxLines) {
        throw platform::EOutOfResources();
    }
    // A loaded file's last line may have had no terminator; it needs one before another line.
    if (!text_.empty() && !isLineEnd(text_.back())) text_.push_back('\n');
    starts_.push_back(static_cast<uint32_t>(text_.size()));
    text_.insert(text_.end(), newLine.begin(), newLine.end());
    text_.push_back('\n');
}

void LineList::clear() {
    // Frees the memory too: a cleared word list should not keep a whole dictionary alive.
    text_ = platform::Bytes();
    starts_ = platform::Buffer<uint32_t>();
}

int LineList::find(std::string_view wanted) const {
    for (int i = 0; i < count(); ++i) {
        if (equalIgnoringCase(lineAt(i), wanted)) return i;
    }
    return -1;
}

void LineList::setText(platform::Bytes bytes) {
    if (bytes.size() > kMaxText) throw platform::EOutOfResources();
    size_t size = bytes.size();
    platform::Buffer<uint32_t> starts = lineStarts(bytes.data(), size);
    bytes.resize(size);
    text_ = std::move(bytes);
    starts_ = std::move(starts);
}

void LineList::load(const std::string& name) {
    setText(platform::readFile(name, kMaxText));
}

void LineList::save(const std::string& name) const {
    std::string bytes;
    bytes.reserve(text_.size() + starts_.size());
    for (int i = 0; i < count(); ++i) {
        bytes.append(lineAt(i));
        bytes.append("\r\n");
    }
    platform::writeFile(name, bytes);
}

size_t LineList::memoryUsage() const {
    return platform::footprint(text_) + platform::footprint(starts_);
}

}  // namespace lookup
