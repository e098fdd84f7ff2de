#include "lookup/one_shot.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "lookup/first_occurrences.h"
#include "platform/files/file_io.h"
#include "platform/files/folders.h"
#include "platform/system/errors.h"
#include "platform/text/cp1254.h"
#include "platform/text/line_split.h"

namespace lookup {
OneShotPair::OneShotPair(const Direction& direction, const std::string& folder)
    : words_(platform::readFile(platform::fileIn(folder, direction.wordFile),
                                platform::kMaxTextBytes)),
      meanings_(platform::readFile(platform::fileIn(folder, direction.meaningFile),
                                   platform::kMaxTextBytes)) {}

int OneShotPair::lookUp(std::string_view query, const Visit& visit) const {
    const std::string q = platform::cp1254::lowered(query);
    if (q.empty()) return 0;

    // The word file once, for the matching entries.
    struct Match {
        std::string_view entry;
        uint32_t row;
    };
    std::vector<Match> matches;
    platform::LineReader words(words_.data(), words_.size());
    size_t row = 0;
    for (std::string_view line; words.next(line); ++row) {
        if (row >= platform::kMaxLines) throw platform::EOutOfResources();
        if (platform::cp1254::beginsWithLowered(line, q)) {
            matches.push_back({line, static_cast<uint32_t>(row)});
        }
    }
    if (matches.empty()) return 0;

    // Each match shows the meaning of its entry's first occurrence, which is its first
    // occurrence among the matches, since an equal entry matches too. `wanted` holds those
    // lines in file order.
    std::vector<uint32_t> wanted;
    std::vector<uint32_t> meaningLine(matches.size());
    FirstOccurrences firstLines(matches.size());
    for (size_t m = 0; m < matches.size(); ++m) {
        meaningLine[m] = firstLines.firstLineOf(matches[m].entry, matches[m].row);
        if (meaningLine[m] == matches[m].row) wanted.push_back(matches[m].row);
    }

    // The meaning file only as far as the last of those lines.
    std::vector<std::string_view> meanings;
    meanings.reserve(wanted.size());
    platform::LineReader meaningLines(meanings_.data(), meanings_.size());
    size_t meaningRow = 0;  // the line the reader comes to next
    for (const uint32_t line : wanted) {
        std::string_view meaning;
        if (!meaningLines.skip(line - meaningRow) || !meaningLines.next(meaning)) break;
        meanings.push_back(meaning);
        meaningRow = line + 1;
    }

    for (size_t m = 0; m < matches.size(); ++m) {
        const auto place = static_cast<size_t>(
            std::lower_bound(wanted.begin(), wanted.end(), meaningLine[m]) - wanted.begin());
        if (place >= meanings.size()) throw platform::EStringListError(meaningLine[m]);
        visit(matches[m].entry, meanings[place]);
    }
    return static_cast<int>(matches.size());
}

}  // namespace lookup
