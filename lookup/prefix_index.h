#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/system/buffer.h"
#include "platform/text/line_list.h"

namespace lookup {

// The word list's entries grouped by their lowered first byte, each group in file order, with
// each entry's next two lowered bytes beside it. A prefix search reads one group instead of
// the whole list, sifts it by those bytes without touching the entries' text, and still lists
// its results in file order. A group's lines are kept as the gaps between them (row_gaps.h),
// a byte each for most: with the packed bytes, about three bytes a line.
class PrefixIndex {
public:
    // Makes the index of a word list: the groups are counted by each line's key (its lowered
    // first three bytes), then each line is put in its group's place, its key taken again from
    // the text; each step a piece of the list at a time, on two threads. No memory is taken for
    // the keys: fresh memory, which the system gives a page at a time, costs more than reading
    // the lines' first bytes twice.
    static PrefixIndex of(const platform::LineList& words);

    void clear();

    // Indices of the entries whose lowered beginning equals `loweredQuery` (not empty), in
    // file order.
    std::vector<uint32_t> matches(const platform::LineList& words,
                                  std::string_view loweredQuery) const;

    // Index of the first entry equal to entry `row` when case is ignored.
    int firstOccurrence(const platform::LineList& words, int row) const;

    size_t memoryUsage() const;

private:
    class Builder;

    // The packed next bytes of the entries whose lowered first byte is `first`.
    std::span<const uint16_t> tails(unsigned char first) const;
    // Calls `visit(c, line)` for each entry c of that group that `sieve.one(c)` lets through
    // (every one for EveryEntry), in file order, while it returns true. Sixteen entries are
    // sifted at once where `sieve.ofSixteen(c)` tells which of entries c to c + 15 it lets
    // through.
    template <typename Sieve, typename Visit>
    void forEachInGroup(unsigned char first, const Sieve& sieve, Visit&& visit) const;

    std::vector<uint32_t> groupStart_;  // 257 starts of each group's entries in tails_
    std::vector<size_t> gapStart_;      // 257 starts of each group's gaps in gaps_
    platform::Buffer<uint8_t> gaps_;    // each group's lines, as gaps
    platform::Buffer<uint16_t> tails_;  // lowered bytes 2 and 3 of each entry, group by group
};

}  // namespace lookup
