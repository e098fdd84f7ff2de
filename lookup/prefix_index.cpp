#include "prefix_index.h"

#include <algorithm>

#include "cp1254.h"

namespace lookup {
namespace {

using platform::cp1254::toLower;

unsigned lowerByte(char c) {
    return static_cast<unsigned char>(toLower(c));
}

// Fills `order` with the indices of the lines that have a key, grouped by key in file order
// (a counting sort), and `orderTails` with their tails alongside when asked; starts[k] is
// where group k begins.
template <typename KeyOf>
void groupLines(const platform::Buffer<uint32_t>& keys, size_t keyCount, KeyOf keyOf,
                platform::Buffer<uint32_t>& starts, platform::Buffer<uint32_t>& order,
                const platform::Buffer<uint32_t>* tails = nullptr,
                platform::Buffer<uint32_t>* orderTails = nullptr) {
    starts.assign(keyCount + 1, 0);
    for (const uint32_t key : keys) {
        if (const int k = keyOf(key); k >= 0) ++starts[k + 1];
    }
    for (size_t k = 0; k < keyCount; ++k) starts[k + 1] += starts[k];
    order.resize(starts[keyCount]);
    order.shrink_to_fit();
    if (orderTails != nullptr) {
        orderTails->resize(starts[keyCount]);
        orderTails->shrink_to_fit();
    }
    platform::Buffer<uint32_t> next(starts.begin(), starts.end() - 1);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (const int k = keyOf(keys[i]); k >= 0) {
            const uint32_t at = next[k]++;
            order[at] = static_cast<uint32_t>(i);
            if (orderTails != nullptr) (*orderTails)[at] = (*tails)[i];
        }
    }
}

// A line's lowered first two bytes and how many of them it has (0, 1 or 2 and more).
uint32_t keyOfLine(std::string_view line) {
    const uint32_t length = static_cast<uint32_t>(std::min<size_t>(line.size(), 2));
    const uint32_t first = length > 0 ? lowerByte(line[0]) : 0;
    const uint32_t second = length > 1 ? lowerByte(line[1]) : 0;
    return length << 16 | first << 8 | second;
}

// The lowered third to sixth bytes of a text, packed; a missing byte is 0, which no line
// holds, so two lines shorter than six bytes have equal tails only when equally long.
uint32_t tailOf(std::string_view text, size_t bytes = 4) {
    uint32_t tail = 0;
    for (size_t k = 0; k < bytes && k + 2 < text.size(); ++k) {
        tail |= lowerByte(text[k + 2]) << (8 * k);
    }
    return tail;
}

int firstKey(uint32_t key) {
    return key >> 16 >= 1 ? static_cast<int>(key >> 8 & 0xFF) : -1;
}

int twoKey(uint32_t key) {
    return key >> 16 >= 2 ? static_cast<int>(key & 0xFFFF) : -1;
}

bool loweredEquals(std::string_view text, std::string_view lowered) {
    for (size_t i = 0; i < lowered.size(); ++i) {
        if (toLower(text[i]) != lowered[i]) return false;
    }
    return true;
}

}  // namespace

void PrefixIndex::build(const LineList& words) {
    platform::Buffer<uint32_t> keys(static_cast<size_t>(words.count()));
    platform::Buffer<uint32_t> tails(static_cast<size_t>(words.count()));
    for (int i = 0; i < words.count(); ++i) {
        const std::string_view line = words.lineAt(i);
        keys[i] = keyOfLine(line);
        tails[i] = tailOf(line);
    }
    groupLines(keys, 256, firstKey, byFirstStart_, byFirst_);
    groupLines(keys, 65536, twoKey, byTwoStart_, byTwo_, &tails, &byTwoTail_);
}

void PrefixIndex::clear() {
    *this = PrefixIndex();
}

std::pair<uint32_t, uint32_t> PrefixIndex::twoByteGroup(std::string_view key) const {
    // A cleared index has no groups at all: every key then finds nothing.
    if (byTwoStart_.empty()) return {0, 0};
    const unsigned k = static_cast<unsigned char>(key[0]) << 8 | static_cast<unsigned char>(key[1]);
    return {byTwoStart_[k], byTwoStart_[k + 1]};
}

std::span<const uint32_t> PrefixIndex::tails(std::string_view key) const {
    const auto [begin, end] = twoByteGroup(key);
    return std::span(byTwoTail_).subspan(begin, end - begin);
}

std::span<const uint32_t> PrefixIndex::group(std::string_view key) const {
    if (key.size() >= 2) {
        const auto [begin, end] = twoByteGroup(key);
        return std::span(byTwo_).subspan(begin, end - begin);
    }
    if (key.size() == 1 && !byFirstStart_.empty()) {
        const unsigned k = static_cast<unsigned char>(key[0]);
        return std::span(byFirst_).subspan(byFirstStart_[k],
                                           byFirstStart_[k + 1] - byFirstStart_[k]);
    }
    return {};
}

std::vector<uint32_t> PrefixIndex::matches(const LineList& words, std::string_view q) const {
    const auto candidates = group(q.substr(0, 2));
    if (q.size() <= 2) return {candidates.begin(), candidates.end()};
    // The packed tails settle most candidates without reading their text.
    const size_t tailBytes = std::min<size_t>(q.size() - 2, 4);
    const uint32_t mask = tailBytes == 4 ? 0xFFFFFFFFu : (1u << (8 * tailBytes)) - 1;
    const uint32_t wanted = tailOf(q, tailBytes);
    const auto candidateTails = tails(q);
    std::vector<uint32_t> result;
    const std::string_view rest = q.substr(2);
    for (size_t c = 0; c < candidates.size(); ++c) {
        if ((candidateTails[c] & mask) != wanted) continue;
        const std::string_view entry = words.lineAt(static_cast<int>(candidates[c]));
        if (entry.size() >= q.size() && loweredEquals(entry.substr(2), rest)) {
            result.push_back(candidates[c]);
        }
    }
    return result;
}

int PrefixIndex::firstOccurrence(const LineList& words, int row) const {
    const std::string_view entry = words.get(row);
    if (entry.empty() || byTwoStart_.empty()) return words.find(entry);
    const std::string lowered = platform::cp1254::lowered(entry);
    const auto candidates = group(std::string_view(lowered).substr(0, 2));
    if (entry.size() == 1) {
        for (const uint32_t candidate : candidates) {
            if (words.lineAt(static_cast<int>(candidate)).size() == 1) {
                return static_cast<int>(candidate);
            }
        }
    } else {
        const uint32_t wanted = tailOf(lowered);
        const auto candidateTails = tails(lowered);
        for (size_t c = 0; c < candidates.size(); ++c) {
            if (candidateTails[c] != wanted) continue;
            const std::string_view other = words.lineAt(static_cast<int>(candidates[c]));
            if (other.size() == entry.size() && loweredEquals(other, lowered)) {
                return static_cast<int>(candidates[c]);
            }
        }
    }
    return words.find(entry);  // only when the index does not cover the list
}

size_t PrefixIndex::memoryUsage() const {
    return platform::footprint(byFirstStart_) + platform::footprint(byFirst_) +
           platform::footprint(byTwoStart_) + platform::footprint(byTwo_) +
           platform::footprint(byTwoTail_);
}

}  // namespace lookup
