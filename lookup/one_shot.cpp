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

// Room for `length` more bytes at the end of `bytes`, left for the caller to write: a plain
// copy into it costs less than inserting a range a few bytes long.
char* grow(platform::Bytes& bytes, size_t length) {
    const size_t at = bytes.size();
    bytes.resize(at + length);
    return bytes.data() + at;
}

// The entries that begin with a query, copied out of the word file as its pass finds them, one
// after another: each as its row's distance from the one before, its text's length (numbers of
// seven bits a byte, so one byte for most) and its text. An answer of many short results, such as
// a million equal entries, then costs a few bytes a result; room for what a large answer takes is
// set aside first, as growing a block step by step would copy it and touch new memory each time,
// and room that is never written takes no memory.
struct Entries {
    platform::Bytes bytes;
    size_t count = 0;
    size_t lastRow = 0;

    explicit Entries(uint64_t fileSize) {
        constexpr uint64_t kRoom = uint64_t{64} << 20;
        bytes.reserve(static_cast<size_t>(std::min(fileSize, kRoom)));
    }
    void add(size_t row, const char* text, size_t length) {
        char head[20];
        size_t used = putNumber(head, row - lastRow);
        used = putNumber(head + used, length) + used;
        char* to = grow(bytes, used + length);
        std::memcpy(to, head, used);
        if (length > 0) std::memcpy(to + used, text, length);
        lastRow = row;
        ++count;
    }

    // Reads them back in file order.
    class Reader {
    public:
        explicit Reader(const Entries& entries) : bytes_(entries.bytes) {}
        bool next(uint32_t& row, std::string_view& text) {
            if (at_ == bytes_.size()) return false;
            row_ += number();
            row = static_cast<uint32_t>(row_);
            const size_t length = number();
            text = {bytes_.data() + at_, length};
            at_ += length;
            return true;
        }

    private:
        size_t number() {
            size_t value = 0;
            for (int shift = 0;; shift += 7) {
                const auto byte = static_cast<unsigned char>(bytes_[at_++]);
                value |= static_cast<size_t>(byte & 0x7F) << shift;
                if (byte < 0x80) return value;
            }
        }

        const platform::Bytes& bytes_;
        size_t at_ = 0;
        size_t row_ = 0;
    };

private:
    // Writes `value` seven bits a byte, low bits first; returns how many bytes it took.
    static size_t putNumber(char* to, size_t value) {
        size_t used = 0;
        for (; value >= 0x80; value >>= 7) to[used++] = static_cast<char>((value & 0x7F) | 0x80);
        to[used++] = static_cast<char>(value);
        return used;
    }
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
    size_t pos = 0;   // the bytes before it are done with
    size_t ends = 0;  // line ends before pos

    // Where a pass over the window stopped.
    enum class Stop {
        LineCut,   // at a line that goes on past the window: the next window starts with it
        FewBytes,  // too few bytes left for a block
        TextEnd,   // at the block with the NUL that ends the text
    };
    // Passes over the window from pos, a block at a time; `lineAtPos`: a line starts at pos that
    // is still to be looked at.
    const auto pass = [&](bool lineAtPos) {
        if (lineAtPos && !consider(pos, ends)) return Stop::LineCut;
        for (;;) {
            const platform::BlockScan scan =
                platform::scanBlocks(window.data(), pos, window.size(), first, second, ends,
                                     candidates.data(), candidates.size());
            for (size_t c = 0; c < scan.found; ++c) {
                if (!consider(candidates[c].at, candidates[c].row)) {
                    pos = candidates[c].at;
                    ends = candidates[c].row;
                    return Stop::LineCut;
                }
            }
            if (ends >= platform::kMaxLines) throw platform::EOutOfResources();
            pos = scan.pos;
            if (scan.nul) return Stop::TextEnd;
            if (pos + 66 > window.size()) return Stop::FewBytes;  // else `candidates` was full
        }
    };
    window.more(0);
    // The first line is looked at as one a window cut short is.
    Stop stop = pass(true);
    while (stop == Stop::LineCut || (stop == Stop::FewBytes && !window.ended())) {
        window.more(pos);  // a line to finish, or too few bytes left for a block
        pos = 0;
        stop = pass(stop == Stop::LineCut);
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
    if (entries.count == 0) return 0;

    // Each result shows the meaning of its entry's first occurrence, which is its first
    // occurrence among the results, since an equal entry matches too: the results come in file
    // order, so it is met first, its meaning is read then and kept for the equal ones after it.
    // What is kept is in proportion to the different entries, never to the results.
    struct Kept {
        size_t at;  // in `kept`
        size_t length;
    };
    FirstOccurrences firstRows(entries.count);
    platform::Buffer<Kept> keptAt;  // by which of the different entries it is
    platform::Bytes kept;           // their meanings, one after another
    FileWindow meaningWindow(meanings_, piece_);
    RowSeeker meanings(meaningWindow);
    // The results a block at a time, so that the table is asked for each one's slot some
    // results ahead, as for a whole list.
    constexpr size_t kBlock = 4096;
    Entries::Reader results(entries);
    std::vector<uint32_t> rows;
    std::vector<std::string_view> texts;
    for (;;) {
        rows.clear();
        texts.clear();
        uint32_t row = 0;
        std::string_view entry;
        while (rows.size() < kBlock && results.next(row, entry)) {
            rows.push_back(row);
            texts.push_back(entry);
        }
        if (rows.empty()) break;
        const platform::Buffer<uint32_t> orders = firstRows.ordersOfAll(
            rows.size(), [&texts](size_t i) { return texts[i]; },
            [&rows](size_t i) { return rows[i]; });
        for (size_t i = 0; i < rows.size(); ++i) {
            const uint32_t distinct = orders[i];
            if (distinct < keptAt.size()) {
                visit(texts[i], {kept.data() + keptAt[distinct].at, keptAt[distinct].length});
                continue;
            }
            std::string_view meaning;
            if (!meanings.seek(rows[i], meaning)) throw platform::EStringListError(rows[i]);
            keptAt.push_back({kept.size(), meaning.size()});
            if (!meaning.empty()) {
                std::memcpy(grow(kept, meaning.size()), meaning.data(), meaning.size());
            }
            visit(texts[i], meaning);
        }
    }
    return static_cast<int>(entries.count);
}

}  // namespace lookup
