/*
 * Numbers the plain letters found in the lines' first three bytes, then turns each line's
 * beginning into an id made of three such numbers. One pass over the list sizes each id's row
 * gaps, and a second writes them into one buffer at the offsets those sizes give. Both passes must
 * take the same lines in the same order, as the second fills exactly the room the first measured.
 */
#include "lookup/suggestion_index.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "lookup/row_gaps.h"
#include "platform/text/cp1254.h"

namespace lookup {
namespace {

// Numbers fit a byte, and the table of all beginnings built on the way stays small.
constexpr int kMostLetters = 64;

}  // namespace

SuggestionIndex::SuggestionIndex(const platform::LineList& words) {
    const auto count = static_cast<size_t>(words.count());
    std::array<uint32_t, 256> frequency{};
    words.forEachBeginning(0, count, 3, [&frequency](size_t, std::string_view beginning) {
        for (const char c : beginning) {
            ++frequency[static_cast<unsigned char>(platform::cp1254::toPlain(c))];
        }
    });
    std::array<int, 256> bytes{};
    std::iota(bytes.begin(), bytes.end(), 0);
    std::stable_sort(bytes.begin(), bytes.end(),
                     [&](int a, int b) { return frequency[a] > frequency[b]; });
    int numbered = 0;
    // Bytes that never occur sort last, so the first zero count ends the numbering. Two numbers
    // stay reserved, so letters_ is at most 64 and each table by id at most 262144 entries.
    while (numbered < 256 && numbered < kMostLetters - 2 && frequency[bytes[numbered]] > 0) {
        ++numbered;
    }
    letters_ = numbered + 2;
    numberOf_.fill(static_cast<uint8_t>(others()));
    for (int k = 0; k < numbered; ++k) {
        numberOf_[bytes[k]] = static_cast<uint8_t>(k + 1);
        letterOf_[k + 1] = static_cast<char>(bytes[k]);
    }

    const auto beginningOf = [&](std::string_view line) {
        uint32_t id = 0;
        for (size_t k = 0; k < 3; ++k) {
            // Must agree with the id in forEachRow: with 30 letters, numbers 2, 1 and 0 give (2 *
            // 30 + 1) * 30 + 0 = 1830.
            id = id * static_cast<uint32_t>(letters_) +
                 (k < line.size() ? numberOf(platform::cp1254::toPlain(line[k])) : 0);
        }
        return id;
    };
    // Two passes over the list: how many bytes each beginning's gaps take, then the gaps.
    const size_t all = static_cast<size_t>(letters_) * letters_ * letters_;
    std::vector<uint32_t> size(all, 0);
    std::vector<int64_t> last(all, -1);
    words.forEachBeginning(0, count, 3, [&](size_t i, std::string_view line) {
        if (line.empty()) return;
        const uint32_t id = beginningOf(line);
        const auto row = static_cast<int64_t>(i);
        size[id] += static_cast<uint32_t>(row_gaps::bytesOf(row_gaps::gapTo(row, last[id])));
        last[id] = row;
    });
    std::vector<uint32_t> at(all, 0);
    uint32_t used = 0;
    // Going up by id keeps beginnings_ sorted for forEachRow's binary search.
    for (size_t id = 0; id < all; ++id) {
        if (size[id] == 0) continue;
        beginnings_.push_back(static_cast<uint32_t>(id));
        starts_.push_back(used);
        at[id] = used;
        used += size[id];
    }
    // One start more than there are beginnings, so the last one's gaps have an end too.
    starts_.push_back(used);
    gaps_.resize(used);
    // Each beginning's first gap must again be the row itself, or the gaps written would differ in
    // length from those sized.
    std::fill(last.begin(), last.end(), -1);
    words.forEachBeginning(0, count, 3, [&](size_t i, std::string_view line) {
        if (line.empty()) return;
        const uint32_t id = beginningOf(line);
        const auto row = static_cast<int64_t>(i);
        uint8_t* to = gaps_.data() + at[id];
        row_gaps::write(to, row_gaps::gapTo(row, last[id]));
        at[id] = static_cast<uint32_t>(to - gaps_.data());
        last[id] = row;
    });
    beginnings_.shrink_to_fit();
    starts_.shrink_to_fit();
}

size_t SuggestionIndex::memoryUsage() const {
    return sizeof(*this) + beginnings_.capacity() * sizeof(uint32_t) +
           starts_.capacity() * sizeof(uint32_t) + gaps_.capacity();
}

}  // namespace lookup
