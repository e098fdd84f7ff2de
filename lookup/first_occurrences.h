#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "cp1254.h"

namespace lookup {

// The rule behind every meaning shown: an entry that occurs more than once (case ignored) shows
// the meaning on the line of its first occurrence. Fed entries in file order, it tells the
// line of each one's first occurrence among them. The entries' text must outlive it.
class FirstOccurrences {
public:
    explicit FirstOccurrences(size_t expected = 0) { lines_.reserve(expected); }

    // The line of the first occurrence of `entry` met so far; `line` if this is the first.
    uint32_t firstLineOf(std::string_view entry, uint32_t line) {
        return lines_.try_emplace(entry, line).first->second;
    }

private:
    std::unordered_map<std::string_view, uint32_t, platform::cp1254::HashIgnoringCase,
                       platform::cp1254::EqualIgnoringCase>
        lines_;
};

}  // namespace lookup
