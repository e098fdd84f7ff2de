#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lookup/first_occurrences.h"
#include "tool/tsv_import.h"

// Which entries the lookup window cannot show by their own meaning, and import's remedies: the
// window lists every entry that begins with the query in file order and shows the first one's
// meaning, so an entry is shown by its own meaning, typed in full, only when no equal entry
// (case aside) and no longer one that begins with it comes before it.
namespace tool {

inline constexpr uint32_t kNoEntry = UINT32_MAX;

// For each different entry `entries` has met, by its order there: the order of the first, by its
// first line, of the longer entries that begin with it (case ignored as the search ignores it);
// kNoEntry when none does.
std::vector<uint32_t> firstLongerEntries(const lookup::FirstOccurrences& entries);

// An entry import tells of, by the lines (from 1) of the text it came from.
struct EntryNote {
    std::uint64_t line;
    std::uint64_t earlierLine;  // the entry shown in its place
    std::string entry;          // UTF-8
    std::string earlier;
};

struct ArrangeSettings {
    bool merge = false;       // join the meanings of equal entries into the first
    bool wordsFirst = false;  // put each entry before the longer ones that begin with it
};

struct ArrangeNotes {
    // Entries equal to an earlier one (case aside): how many, and the first few.
    std::uint64_t repeated = 0;
    std::vector<EntryNote> repeats;
    // Entries that, typed in full, show an earlier longer entry's meaning.
    std::uint64_t hidden = 0;
    std::vector<EntryNote> hiddenEntries;
    std::uint64_t merged = 0;  // entries joined into an earlier one
    std::uint64_t moved = 0;   // entries put before longer ones that begin with them
};

// Tells, of the pair as imported, which entries repeat an earlier one and which are hidden
// behind a longer one; with `settings`, merges the repeated ones into the first, with their
// meanings in file order after "; ", and puts each entry before the longer entries that begin
// with it, keeping the file's order otherwise. Merging puts them first too, since a merged entry
// is then shown by its meaning only when typed, and otherwise is hidden still.
ArrangeNotes arrangeEntries(PairBytes& pair, ArrangeSettings settings);

}  // namespace tool
