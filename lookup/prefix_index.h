#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "buffer.h"
#include "line_list.h"

namespace lookup {

// The word list's entries grouped by their lowered first byte and by their lowered first two
// bytes, each group in file order. A prefix search then reads one group instead of the whole
// list, and still lists its results in file order; beside the two-byte groups lie the entries'
// next four lowered bytes, so that longer queries sift a group without touching its text.
class PrefixIndex {
public:
    void build(const LineList& words);
    void clear();

    // Indices of the entries whose lowered beginning equals `loweredQuery` (not empty), in
    // file order.
    std::vector<uint32_t> matches(const LineList& words, std::string_view loweredQuery) const;

    // Index of the first entry equal to entry `row` when case is ignored.
    int firstOccurrence(const LineList& words, int row) const;

    size_t memoryUsage() const;

private:
    // Where the two-byte group of a key of two bytes or more lies in byTwo_ and byTwoTail_.
    std::pair<uint32_t, uint32_t> twoByteGroup(std::string_view loweredKey) const;
    std::span<const uint32_t> group(std::string_view loweredKey) const;
    // The packed tails of group(loweredKey) for a key of two bytes or more, entry by entry.
    std::span<const uint32_t> tails(std::string_view loweredKey) const;

    platform::Buffer<uint32_t> byFirstStart_;  // 257 starts into byFirst_
    platform::Buffer<uint32_t> byFirst_;
    platform::Buffer<uint32_t> byTwoStart_;  // 65537 starts into byTwo_
    platform::Buffer<uint32_t> byTwo_;
    platform::Buffer<uint32_t> byTwoTail_;  // lowered bytes 3 to 6 of each byTwo_ entry
};

}  // namespace lookup
