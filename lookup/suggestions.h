#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "lookup/dictionary.h"

namespace lookup {

// At most this many entries are suggested.
inline constexpr int kMostSuggestions = 5;
// Queries longer than this (in bytes) get no suggestions: no entry a person meant is that long.
inline constexpr size_t kLongestSuggestedQuery = 64;

// The entries suggested for a query no entry begins with, best first, as lines of the word list:
// each entry once with case ignored (its first line), at most kMostSuggestions of them.
//   1. entries that begin with the query once accents are ignored on both sides;
//   2. entries a prefix of which is one edit away from the query (a letter missing, one too
//      many, one wrong, or two neighbours swapped), for queries of two letters or more;
//   3. entries a prefix of which is two edits away, for queries of four letters or more.
// Within a rank the entry whose whole word is nearest to the query comes first, then file order.
// Reads the dictionary's suggestion index, which the first call after a load makes.
std::vector<uint32_t> suggestions(const Dictionary& dictionary, std::string_view loweredQuery);

}  // namespace lookup
