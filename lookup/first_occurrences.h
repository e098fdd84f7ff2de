#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/system/buffer.h"
#include "platform/text/cp1254.h"

namespace lookup {

// The rule behind every meaning shown: an entry that occurs more than once (case ignored) shows
// the meaning on the line of its first occurrence. Fed entries in file order, it tells the
// line of each one's first occurrence among them. The entries' text must outlive it.
//
// An open-addressing table: a query of one letter can have a hundred thousand results, and a
// table node each would cost more than the rest of the lookup. It holds the different entries
// only, so that an answer of a million equal results costs one entry, not a million: `expected`,
// the most entries it may be fed, sizes its slots only up to kStartRoom entries, and they double
// from there as different entries come. The entries' own room, set aside alike, takes memory
// only as it is written. Rehashing a table of a million different entries one doubling
// at a time, as marudin-dict check of a whole word list would, costs more than the check's own
// work, hence a start that large. The arrays stay on the heap, where the next query's table
// finds the memory the last one gave back.
class FirstOccurrences {
public:
    // Room the table starts with at most: a million different entries, whose slots take 8 MiB.
    static constexpr size_t kStartRoom = size_t{1} << 20;

    explicit FirstOccurrences(size_t expected) {
        const size_t room = std::max<size_t>(std::min(expected, kStartRoom), 8);
        size_t slots = 16;
        while (slots < 2 * room) slots *= 2;
        slots_ = emptySlots(slots);
        makeRoom(room);
    }

    // How many different entries it has met.
    size_t size() const { return entries_.size(); }
    // The first occurrence of the `order`-th different entry: its text and its line.
    std::string_view firstText(uint32_t order) const { return entries_[order].text; }
    uint32_t firstLine(uint32_t order) const { return entries_[order].line; }

    // The line of the first occurrence of `entry` met so far; `line` if this is the first.
    uint32_t firstLineOf(std::string_view entry, uint32_t line) {
        return entries_[orderOf(entry, line)].line;
    }

    // Where the first occurrence of `entry` comes among the different entries met so far, 0 for
    // the first one; the count of those before it if this is the first (met on `line`).
    uint32_t orderOf(std::string_view entry, uint32_t line) {
        return orderOf(entry, platform::cp1254::HashIgnoringCase{}(entry), line);
    }

    // What orderOf tells for each of `count` entries in turn, the i-th being textOf(i) met on
    // lineOf(i), in one pass that asks for each entry's slot some entries ahead: a long list of
    // entries would otherwise wait on a cache miss an entry, one after another.
    template <typename TextOf, typename LineOf>
    platform::Buffer<uint32_t> ordersOfAll(size_t count, TextOf textOf, LineOf lineOf) {
        constexpr size_t kAhead = 32;
        platform::Buffer<uint32_t> orders;
        orders.reserve(count);
        platform::prefault(orders.data(), count * sizeof(uint32_t));
        std::array<size_t, kAhead> hashes{};
        for (size_t i = 0; i < count + kAhead; ++i) {
            if (i >= kAhead) {
                const size_t at = i - kAhead;
                orders.push_back(orderOf(textOf(at), hashes[at % kAhead], lineOf(at)));
            }
            if (i < count) {
                const size_t hash = platform::cp1254::HashIgnoringCase{}(textOf(i));
                hashes[i % kAhead] = hash;
                // Should the table grow before that entry's turn, the hint is merely wasted.
                platform::prefetch(&slots_[hash & (slots_.size() - 1)]);
            }
        }
        return orders;
    }

    // What firstLineOf tells for each of `lines`, taken as lines 0, 1, 2 and so on.
    platform::Buffer<uint32_t> firstLinesOfAll(std::span<const std::string_view> lines) {
        platform::Buffer<uint32_t> first = ordersOfAll(
            lines.size(), [lines](size_t i) { return lines[i]; },
            [](size_t i) { return static_cast<uint32_t>(i); });
        for (uint32_t& order : first) order = entries_[order].line;
        return first;
    }

private:
    uint32_t orderOf(std::string_view entry, size_t hash, uint32_t line) {
        if (2 * (entries_.size() + 1) > slots_.size()) grow();
        const size_t mask = slots_.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            if (slots_[slot] == kEmpty) {
                slots_[slot] = static_cast<uint32_t>(entries_.size());
                if (entries_.size() == entries_.capacity()) makeRoom(2 * entries_.capacity());
                entries_.push_back({entry, line});
                return slots_[slot];
            }
            if (platform::cp1254::equalIgnoringCase(entries_[slots_[slot]].text, entry)) {
                return slots_[slot];
            }
        }
    }

    struct Entry {
        std::string_view text;
        uint32_t line;
    };
    static constexpr uint32_t kEmpty = UINT32_MAX;

    static std::vector<uint32_t> emptySlots(size_t count) {
        std::vector<uint32_t> slots;
        slots.reserve(count);
        platform::prefault(slots.data(), count * sizeof(uint32_t));
        slots.assign(count, kEmpty);
        return slots;
    }

    void makeRoom(size_t entries) { entries_.reserve(entries); }

    void grow() {
        std::vector<uint32_t> slots = emptySlots(slots_.size() * 2);
        const size_t mask = slots.size() - 1;
        for (uint32_t i = 0; i < entries_.size(); ++i) {
            size_t slot = platform::cp1254::HashIgnoringCase{}(entries_[i].text) & mask;
            while (slots[slot] != kEmpty) slot = (slot + 1) & mask;
            slots[slot] = i;
        }
        slots_ = std::move(slots);
    }

    std::vector<uint32_t> slots_;  // indices into entries_
    platform::Buffer<Entry> entries_;
};

}  // namespace lookup
