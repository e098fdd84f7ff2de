#include "one_shot.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "cp1254.h"
#include "errors.h"
#include "line_split.h"

namespace lookup {
namespace {

using platform::cp1254::toLower;

bool loweredEquals(std::string_view text, std::string_view lowered) {
    for (size_t i = 0; i < lowered.size(); ++i) {
        if (toLower(text[i]) != lowered[i]) return false;
    }
    return true;
}

// Entries compared and hashed with case ignored, without making lowered copies.
struct LoweredHash {
    size_t operator()(std::string_view text) const noexcept {
        size_t hash = 14695981039346656037u;
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(toLower(c))) * 1099511628211u;
        return hash;
    }
};

struct LoweredEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (toLower(a[i]) != toLower(b[i])) return false;
        }
        return true;
    }
};

}  // namespace

OneShotPair::OneShotPair(const Direction& direction)
    : words_(platform::FileBytes::load(direction.wordFile, kMaxTextBytes)),
      meanings_(platform::FileBytes::load(direction.meaningFile, kMaxTextBytes,
                                          platform::FileBytes::Use::parts)) {}

int OneShotPair::lookUp(std::string_view query, const Visit& visit) const {
    const std::string q = platform::cp1254::lowered(query);
    if (q.empty()) return 0;

    // The word file once, for the matching entries.
    struct Match {
        std::string_view entry;
        uint32_t row;
    };
    std::vector<Match> matches;
    LineReader words(words_.data(), words_.size());
    size_t row = 0;
    for (std::string_view line; words.next(line); ++row) {
        if (row >= kMaxLines) throw platform::EOutOfResources();
        if (line.size() >= q.size() && loweredEquals(line, q)) {
            matches.push_back({line, static_cast<uint32_t>(row)});
        }
    }
    if (matches.empty()) return 0;

    // Each match shows the meaning of its entry's first occurrence, which is its first
    // occurrence among the matches, since an equal entry matches too. `wanted` holds those
    // lines in file order; a match keeps the place of its line there.
    std::vector<uint32_t> wanted;
    std::vector<uint32_t> meaningOf(matches.size());
    std::unordered_map<std::string_view, uint32_t, LoweredHash, LoweredEqual> places;
    places.reserve(matches.size());
    for (size_t m = 0; m < matches.size(); ++m) {
        const auto [place, added] =
            places.try_emplace(matches[m].entry, static_cast<uint32_t>(wanted.size()));
        if (added) wanted.push_back(matches[m].row);
        meaningOf[m] = place->second;
    }

    // The meaning file only as far as the last of those lines.
    std::vector<std::string_view> meanings;
    meanings.reserve(wanted.size());
    LineReader meaningLines(meanings_.data(), meanings_.size());
    size_t meaningRow = 0;  // the line the reader comes to next
    for (const uint32_t line : wanted) {
        std::string_view meaning;
        if (!meaningLines.skip(line - meaningRow) || !meaningLines.next(meaning)) break;
        meanings.push_back(meaning);
        meaningRow = line + 1;
    }

    for (size_t m = 0; m < matches.size(); ++m) {
        const uint32_t place = meaningOf[m];
        if (place >= meanings.size()) throw platform::EStringListError(wanted[place]);
        visit(matches[m].entry, meanings[place]);
    }
    return static_cast<int>(matches.size());
}

}  // namespace lookup
