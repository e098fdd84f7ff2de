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

namespace {

// The line that starts at `start`: up to its terminator, or the NUL or end that ends the text.
std::string_view lineAt(const char* text, size_t start, size_t size) {
    size_t end = start;
    while (end < size && text[end] != '\r' && text[end] != '\n' && text[end] != '\0') ++end;
    return {text + start, end - start};
}

bool endsLine(const char* text, size_t i, size_t size) {
    return text[i] == '\n' || (text[i] == '\r' && !(i + 1 < size && text[i + 1] == '\n'));
}

// The bytes whose lowering is `lowered`: the first bytes a matching line may have.
platform::FirstBytes firstBytesFor(char lowered) {
    platform::FirstBytes first;
    int count = 0;
    for (int c = 1; c < 256; ++c) {
        if (platform::cp1254::toLower(static_cast<char>(c)) != lowered) continue;
        if (count == 4) return platform::FirstBytes{};  // more than a block compares: any byte
        first.bytes[count++] = static_cast<char>(c);
    }
    for (int b = count; b < 4; ++b) first.bytes[b] = first.bytes[0];
    first.any = count == 0;
    return first;
}

// Lines in file order, found by counting line ends 64 bytes at a time: for the meanings of a
// query's results, which are a few lines among many.
class LineSeeker {
public:
    LineSeeker(const char* text, size_t size) : text_(text), size_(size) {}

    // Line `row`, at or after the last one sought; false if the text ends before it.
    bool seek(size_t row, std::string_view& line) {
        size_t need = row - row_;  // line ends still to pass
        size_t i = at_;
        while (need > 0) {
            if (i + 65 <= size_) {
                const platform::LineBlock block = platform::lineBlock(text_ + i, {});
                if (block.nul == 0) {
                    const auto ends = platform::countBits(block.ends);
                    if (ends < need) {
                        need -= ends;
                        i += 64;
                        continue;
                    }
                    uint64_t bits = block.ends;
                    for (size_t j = 1; j < need; ++j) bits &= bits - 1;
                    i += static_cast<size_t>(__builtin_ctzll(bits)) + 1;
                    need = 0;
                    break;
                }
            }
            // A byte at a time near the end of the text or a NUL.
            if (i >= size_) return false;
            if (text_[i] == '\0') {
                size_ = i;
                return false;
            }
            const bool end = endsLine(text_, i, size_);
            ++i;
            if (end) --need;
        }
        if (i >= size_ || text_[i] == '\0') {
            if (i < size_) size_ = i;
            return false;
        }
        at_ = i;
        row_ = row;
        line = lineAt(text_, i, size_);
        return true;
    }

private:
    const char* text_;
    size_t size_;
    size_t at_ = 0;  // where line row_ starts
    size_t row_ = 0;
};

}  // namespace

int OneShotPair::lookUp(std::string_view query, const Visit& visit) const {
    const std::string q = platform::cp1254::lowered(query);
    if (q.empty()) return 0;
    // No line holds a NUL: it ends the text.
    if (q.find('\0') != std::string::npos) return 0;

    // The word file once, for the matching entries. Only lines whose first byte may match are
    // looked at; the rest are only counted, 64 bytes at a time.
    struct Match {
        std::string_view entry;
        uint32_t row;
    };
    std::vector<Match> matches;
    const char* text = words_.data();
    size_t size = words_.size();
    const auto consider = [&](size_t start, size_t row) {
        const std::string_view line = lineAt(text, start, size);
        if (platform::cp1254::beginsWithLowered(line, q)) {
            matches.push_back({line, static_cast<uint32_t>(row)});
        }
    };
    const platform::FirstBytes first = firstBytesFor(q[0]);
    size_t ends = 0;  // line ends before i: the row of the line after the next end
    size_t i = 0;
    if (size > 0) consider(0, 0);
    for (; i + 65 <= size; i += 64) {
        const platform::LineBlock block = platform::lineBlock(text + i, first);
        if (block.nul != 0) break;  // the text ends in this block: a byte at a time below
        for (uint64_t found = block.ends & block.firstAfter; found != 0; found &= found - 1) {
            const auto k = static_cast<unsigned>(__builtin_ctzll(found));
            const uint64_t upTo = ~uint64_t{0} >> (63 - k);
            consider(i + k + 1, ends + platform::countBits(block.ends & upTo));
        }
        ends += platform::countBits(block.ends);
        if (ends >= platform::kMaxLines) throw platform::EOutOfResources();
    }
    for (; i < size; ++i) {
        if (text[i] == '\0') break;
        if (!endsLine(text, i, size) || i + 1 >= size) continue;
        if (++ends >= platform::kMaxLines) throw platform::EOutOfResources();
        consider(i + 1, ends);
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
    LineSeeker meaningLines(meanings_.data(), meanings_.size());
    for (const uint32_t line : wanted) {
        std::string_view meaning;
        if (!meaningLines.seek(line, meaning)) break;
        meanings.push_back(meaning);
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
