#include "line_list.h"

#include <cstring>
#include <limits>

#include "cp1254.h"
#include "errors.h"
#include "file_io.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lookup {
namespace {

constexpr size_t kMaxText = std::numeric_limits<uint32_t>::max();

// The first CR or LF in [p, end), or end. Dictionary lines are short, so the scan goes sixteen
// bytes at a time where it can.
const char* findLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (platform::cp1254::toLower(a[i]) != platform::cp1254::toLower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string_view LineList::get(int i) const {
    if (i < 0 || i >= count()) throw platform::EStringListError(i);
    return line(i);
}

void LineList::put(int i, std::string_view newLine) {
    if (i < 0 || i > count()) throw platform::EOutOfResources();
    if (i == count()) {
        append(newLine);
        return;
    }
    const size_t oldLength = ends_[i] - start(i);
    if (text_.size() - oldLength + newLine.size() > kMaxText) throw platform::EOutOfResources();
    text_.replace(start(i), oldLength, newLine);
    const auto delta = static_cast<int64_t>(newLine.size()) - static_cast<int64_t>(oldLength);
    for (size_t j = static_cast<size_t>(i); j < ends_.size(); ++j) {
        ends_[j] = static_cast<uint32_t>(ends_[j] + delta);
    }
}

void LineList::append(std::string_view newLine) {
    if (text_.size() + newLine.size() > kMaxText ||
        ends_.size() >= static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw platform::EOutOfResources();
    }
    text_.append(newLine);
    ends_.push_back(static_cast<uint32_t>(text_.size()));
}

void LineList::clear() {
    // Frees the memory too: a cleared word list should not keep a whole dictionary alive.
    text_ = std::string();
    ends_ = std::vector<uint32_t>();
}

int LineList::find(std::string_view wanted) const {
    for (int i = 0; i < count(); ++i) {
        if (equalIgnoringCase(line(i), wanted)) return i;
    }
    return -1;
}

void LineList::setText(std::string bytes) {
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
        bytes.resize(static_cast<const char*>(nul) - bytes.data());
    }
    if (bytes.size() > kMaxText) throw platform::EOutOfResources();

    // Lines are moved down over the terminators in place, so the file's buffer becomes the
    // list's buffer without a second copy.
    std::vector<uint32_t> ends;
    char* const base = bytes.data();
    const char* const end = base + bytes.size();
    const char* from = base;
    char* to = base;
    while (from < end) {
        const char* lineEnd = findLineEnd(from, end);
        const size_t length = static_cast<size_t>(lineEnd - from);
        if (to != from) std::memmove(to, from, length);
        to += length;
        if (ends.size() >= static_cast<size_t>(std::numeric_limits<int>::max())) {
            throw platform::EOutOfResources();
        }
        ends.push_back(static_cast<uint32_t>(to - base));
        if (lineEnd == end) break;
        from = lineEnd + 1;
        if (*lineEnd == '\r' && from < end && *from == '\n') ++from;
    }
    bytes.resize(static_cast<size_t>(to - base));
    ends.shrink_to_fit();
    text_ = std::move(bytes);
    ends_ = std::move(ends);
}

void LineList::load(const std::string& name) {
    setText(platform::readFile(name));
}

void LineList::save(const std::string& name) const {
    std::string bytes;
    bytes.reserve(text_.size() + 2 * ends_.size());
    for (int i = 0; i < count(); ++i) {
        bytes.append(line(i));
        bytes.append("\r\n");
    }
    platform::writeFile(name, bytes);
}

size_t LineList::memoryUsage() const {
    return text_.capacity() + ends_.capacity() * sizeof(uint32_t);
}

}  // namespace lookup
