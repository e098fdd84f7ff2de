#include "lookup/one_shot.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "lookup/first_occurrences.h"
#include "platform/files/folders.h"
#include "platform/system/errors.h"
#include "platform/text/cp1254.h"
#include "platform/text/line_scan.h"
#include "platform/text/line_split.h"

namespace lookup {

OneShotPair::OneShotPair(const Direction& direction, const std::string& folder, size_t piece)
    : words_(platform::fileIn(folder, direction.wordFile), platform::kMaxTextBytes),
      meanings_(platform::fileIn(folder, direction.meaningFile), platform::kMaxTextBytes),
      piece_(piece) {}

namespace {

using platform::endsLineAt;
using platform::FileWindow;
using platform::textEnd;

// The bytes whose lowering is `lowered`: those a matching line may have at that place.
platform::ByteSet bytesLoweredTo(char lowered) {
    platform::ByteSet set;
    int count = 0;
    for (int c = 1; c < 256; ++c) {
        if (platform::cp1254::toLower(static_cast<char>(c)) != lowered) continue;
        if (count == 4) return platform::ByteSet{};  // more than a block compares: any byte
        set.bytes[count++] = static_cast<char>(c);
    }
    for (int b = count; b < 4; ++b) set.bytes[b] = set.bytes[0];
    set.any = count == 0;
    return set;
}

// The entries that begin with a query, copied out of the word file as its pass finds them.
struct Entries {
    struct Entry {
        uint32_t row;
        uint32_t at;  // a word file holds at most kMaxTextBytes
        uint32_t length;
    };
    // Their texts, one after another, and where each is. Room for what a large answer takes is
    // set aside first, as growing a block step by step would copy it and touch new memory each
    // time; room that is never written takes no memory.
    platform::Bytes bytes;
    platform::Buffer<Entry> found;

    explicit Entries(uint64_t fileSize) {
        constexpr uint64_t kRoom = uint64_t{64} << 20;
        bytes.reserve(static_cast<size_t>(std::min(fileSize, kRoom)));
        // Each entry but the last takes a byte and a line end at least.
        found.reserve(static_cast<size_t>(std::min(fileSize / 2 + 1, kRoom / sizeof(Entry))));
    }
    void add(size_t row, const char* text, size_t length) {
        found.push_back({static_cast<uint32_t>(row), static_cast<uint32_t>(bytes.size()),
                         static_cast<uint32_t>(length)});
        bytes.insert(bytes.end(), text, text + length);
    }
    std::string_view text(size_t i) const { return {bytes.data() + found[i].at, found[i].length}; }
};

// The word file's pass: the lines that begin with `query` (lowered, not empty), in file order.
Entries findEntries(FileWindow& window, const std::string& query, uint64_t fileSize) {
    Entries found(fileSize);
    // Looks at line `row`, which starts at `start`: false when the window ends before what is
    // needed to decide (the query's length), or to keep a match (its whole text).
    const auto consider = [&](size_t start, size_t row) {
        const char* text = window.data();
        const size_t size = window.size();
        const size_t head = textEnd(text, start, std::min(size, start + query.size()));
        if (head - start < query.size() && head == size && !window.ended()) return false;
        if (!platform::cp1254::beginsWithLowered({text + start, head - start}, query)) return true;
        const size_t end = textEnd(text, head, size);
        if (end == size && !window.ended()) return false;
        found.add(row, text + start, end - start);
        return true;
    };

    // Only lines whose first two bytes may match are looked at; the rest are only counted.
    const platform::ByteSet first = bytesLoweredTo(query[0]);
    const platform::ByteSet second =
        query.size() > 1 ? bytesLoweredTo(query[1]) : platform::ByteSet{};
    std::vector<platform::LineStart> candidates(4096);
    size_t pos = 0;         // the bytes before it are done with
    size_t ends = 0;        // line ends before pos
    bool lineAtPos = true;  // a line starts at pos that is still to be looked at
    bool nul = false;       // a NUL ends the text in the block at pos
    window.more(0);
    while (!nul) {
        if (lineAtPos && consider(pos, ends)) lineAtPos = false;
        while (!lineAtPos) {
            const platform::BlockScan scan =
                platform::scanBlocks(window.data(), pos, window.size(), first, second, ends,
                                     candidates.data(), candidates.size());
            for (size_t c = 0; c < scan.found && !lineAtPos; ++c) {
                if (!consider(candidates[c].at, candidates[c].row)) {
                    // The line goes on past the window: the pass resumes at its start.
                    pos = candidates[c].at;
                    ends = candidates[c].row;
                    lineAtPos = true;
                }
            }
            if (lineAtPos) break;
            if (ends >= platform::kMaxLines) throw platform::EOutOfResources();
            pos = scan.pos;
            nul = scan.nul;
            if (nul || pos + 66 > window.size()) break;  // else `candidates` was full
        }
        if (nul || (!lineAtPos && window.ended())) break;
        window.more(pos);  // too few bytes left for a block, or a line to finish
        pos = 0;
    }
    // The last bytes, or those before the NUL that ends the text, one at a time; every line
    // there ends in the window.
    const char* text = window.data();
    const size_t size = window.size();
    for (size_t i = pos; i < size; ++i) {
        if (text[i] == '\0') break;
        if (!endsLineAt(text, i, size) || i + 1 >= size) continue;
        if (++ends >= platform::kMaxLines) throw platform::EOutOfResources();
        consider(i + 1, ends);
    }
    return found;
}

// The lines of the meaning file a query's results need, in file order: the line ends between
// them are counted 64 bytes at a time.
class RowSeeker {
public:
    explicit RowSeeker(FileWindow& window) : window_(window) { window_.more(0); }

    // Line `wanted`, at or after the last one sought, as far as the next call; false if the file
    // ends before it.
    bool seek(uint32_t wanted, std::string_view& line) {
        size_t need = wanted - row_;  // line ends still to pass
        while (need > 0) {
            const char* text = window_.data();
            const size_t size = window_.size();
            if (pos_ + 65 <= size) {
                pos_ = platform::skipLines(text, pos_, size, need);
                if (pos_ + 65 > size) continue;
                // The block at pos_ holds the end sought, or a NUL.
                const size_t after = platform::afterLineEnds(text + pos_, need);
                if (after == 0) return false;  // the NUL came first
                pos_ += after;
                break;
            } else if (!window_.ended()) {
                more();
                continue;
            }
            // A byte at a time near the file's end.
            if (pos_ >= size || text[pos_] == '\0') return false;
            if (endsLineAt(text, pos_, size)) --need;
            ++pos_;
        }
        row_ = wanted;
        // The line's whole text, in the window.
        size_t end = textEnd(window_.data(), pos_, window_.size());
        while (end == window_.size() && !window_.ended()) {
            more();
            end = textEnd(window_.data(), 0, window_.size());
        }
        if (pos_ >= window_.size() || window_.data()[pos_] == '\0') return false;
        line = {window_.data() + pos_, end - pos_};
        return true;
    }

private:
    void more() {
        window_.more(pos_);
        pos_ = 0;
    }

    FileWindow& window_;
    size_t pos_ = 0;  // where line row_ starts
    uint32_t row_ = 0;
};

}  // namespace

int OneShotPair::lookUp(std::string_view query, const Visit& visit) {
    const std::string q = platform::cp1254::lowered(query);
    if (q.empty()) return 0;
    // No line holds a NUL: it ends the text.
    if (q.find('\0') != std::string::npos) return 0;

    FileWindow wordWindow(words_, piece_);
    const Entries entries = findEntries(wordWindow, q, words_.size());
    const size_t count = entries.found.size();
    if (count == 0) return 0;

    // Each result shows the meaning of its entry's first occurrence, which is its first
    // occurrence among the results, since an equal entry matches too. `order` tells which of
    // the different entries each result is; `firstRow` is where that one first occurs, and
    // `keptAt` where its meaning is kept when a later result shows it too (kNotKept if none).
    constexpr uint32_t kNotKept = UINT32_MAX;
    platform::Buffer<uint32_t> order;
    platform::Buffer<uint32_t> firstRow;
    platform::Buffer<uint32_t> keptAt;
    std::vector<std::string> kept;
    {
        FirstOccurrences firstLines(count);
        order = firstLines.ordersOfAll(
            count, [&entries](size_t m) { return entries.text(m); },
            [&entries](size_t m) { return entries.found[m].row; });
        for (size_t m = 0; m < count; ++m) {
            if (order[m] == firstRow.size()) {
                firstRow.push_back(entries.found[m].row);
                keptAt.push_back(kNotKept);
            } else if (keptAt[order[m]] == kNotKept) {
                keptAt[order[m]] = static_cast<uint32_t>(kept.size());
                kept.emplace_back();
            }
        }
    }

    // The meaning file as far as the last result; a meaning shown again is kept for then.
    FileWindow meaningWindow(meanings_, piece_);
    RowSeeker meanings(meaningWindow);
    for (size_t m = 0; m < count; ++m) {
        const uint32_t distinct = order[m];
        if (firstRow[distinct] != entries.found[m].row) {
            visit(entries.text(m), kept[keptAt[distinct]]);
            continue;
        }
        std::string_view meaning;
        if (!meanings.seek(firstRow[distinct], meaning)) {
            throw platform::EStringListError(firstRow[distinct]);
        }
        if (keptAt[distinct] != kNotKept) kept[keptAt[distinct]] = meaning;
        visit(entries.text(m), meaning);
    }
    return static_cast<int>(count);
}

}  // namespace lookup
