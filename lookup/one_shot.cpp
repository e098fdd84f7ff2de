#include "lookup/one_shot.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/folders.h"
#include "platform/system/buffer.h"
#include "platform/system/errors.h"
#include "platform/text/cp1254.h"
#include "platform/text/line_scan.h"
#include "platform/text/line_split.h"

namespace lookup {

OneShotPair::OneShotPair(const Direction& direction, const std::string& folder,
                         std::optional<size_t> piece)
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

// Bytes kept for as long as a query goes on, in blocks that never move: a new one, twice as
// large as the last up to a few megabytes, is started when the last is full. None is cleared
// first, as a result's text and meaning are a few tens of bytes and clearing or moving them
// would cost as much as copying them in; a large block is given its pages at once, which a
// page fault each would cost more than the copying.
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena() {
        for (const Block& block : blocks_) platform::freeBuffer(block.bytes, block.size);
    }

    // Copies of the texts one after another, in one place.
    const char* add(std::string_view head, std::string_view first, std::string_view second) {
        const size_t length = head.size() + first.size() + second.size();
        if (length > left_) start(length);
        char* const at = next_;
        for (const std::string_view text : {head, first, second}) {
            if (!text.empty()) std::memcpy(next_, text.data(), text.size());
            next_ += text.size();
        }
        left_ -= length;
        return at;
    }

private:
    static constexpr size_t kFirstBlock = size_t{64} << 10;
    static constexpr size_t kLargestBlock = size_t{2} << 20;
    struct Block {
        char* bytes;
        size_t size;
    };

    void start(size_t length) {
        const size_t grown =
            blocks_.empty() ? kFirstBlock : std::min(2 * blocks_.back().size, kLargestBlock);
        const size_t size = std::max(length, grown);
        blocks_.reserve(blocks_.size() + 1);
        next_ = static_cast<char*>(platform::allocateBuffer(size));
        blocks_.push_back({next_, size});
        platform::prefault(next_, size);
        left_ = size;
    }

    std::vector<Block> blocks_;
    char* next_ = nullptr;
    size_t left_ = 0;
};

// The different entries among a query's results so far, each with the meaning of its first
// occurrence, which every later equal entry shows (case ignored). What is kept is in proportion
// to the different entries, never to the results: each one's text and meaning, kept together
// after a short head, where it is told apart from an entry with the same hash. A slot holds
// the upper half of its entry's hash beside the entry's number, and the upper bits of the hash
// pick the slot: an entry met for the first time, the common case, is told apart from the
// others in its slots without reading them, and a table that grows places its entries again
// from its slots alone.
class FirstMeanings {
public:
    FirstMeanings() : slots_(emptySlots(size_t{1} << kStartBits)), shift_(64 - kStartBits) {}

    // The meaning an equal entry met before showed, or nothing if `entry` is the first.
    std::optional<std::string_view> find(std::string_view entry, uint64_t hash) const {
        const uint64_t tag = tagOf(hash);
        for (size_t slot = slotOf(hash); slots_[slot] != 0; slot = next(slot)) {
            if ((slots_[slot] & kTagBits) != tag) continue;
            const Kept kept{heads_[numberOf(slots_[slot])]};
            if (platform::cp1254::equalIgnoringCase(kept.text(), entry)) return kept.meaning();
        }
        return std::nullopt;
    }

    // Room for `more` entries without growing, so that the hints below stay good.
    void makeRoomFor(size_t more) {
        while (2 * (heads_.size() + more) > slots_.size()) grow();
    }
    // Hints that `hash` is about to be looked up, in three steps some lookups apart, each on
    // what the one before brought in: its first slot, the entry's number there, and the entry.
    void prefetchSlot(uint64_t hash) const { platform::prefetch(&slots_[slotOf(hash)]); }
    void prefetchNumber(uint64_t hash) const {
        if (const uint64_t slot = sameTagAtFirstSlot(hash)) {
            platform::prefetch(&heads_[numberOf(slot)]);
        }
    }
    void prefetchKept(uint64_t hash) const {
        if (const uint64_t slot = sameTagAtFirstSlot(hash)) {
            platform::prefetch(heads_[numberOf(slot)]);
        }
    }

    // Keeps `meaning` for `entry`, which find did not know.
    void add(std::string_view entry, uint64_t hash, std::string_view meaning) {
        if (2 * (heads_.size() + 1) > slots_.size()) grow();
        const Head head{static_cast<uint32_t>(entry.size()), static_cast<uint32_t>(meaning.size())};
        heads_.push_back(
            bytes_.add({reinterpret_cast<const char*>(&head), sizeof head}, entry, meaning));
        place(tagOf(hash) | heads_.size());
    }

private:
    static constexpr int kStartBits = 12;
    static constexpr uint64_t kTagBits = 0xFFFFFFFF00000000u;

    struct Head {
        uint32_t textLength;
        uint32_t meaningLength;
    };
    // An entry as kept: its head, then its text, then its meaning.
    struct Kept {
        const char* head;
        Head read() const {
            Head value;
            std::memcpy(&value, head, sizeof value);
            return value;
        }
        std::string_view text() const { return {head + sizeof(Head), read().textLength}; }
        std::string_view meaning() const {
            const Head value = read();
            return {head + sizeof(Head) + value.textLength, value.meaningLength};
        }
    };

    static uint64_t tagOf(uint64_t hash) { return hash & kTagBits; }
    // The entry's place in heads_; the slot counts from 1, as 0 marks an empty one.
    static size_t numberOf(uint64_t slot) { return static_cast<size_t>(slot & ~kTagBits) - 1; }
    size_t slotOf(uint64_t hash) const { return static_cast<size_t>(hash >> shift_); }
    size_t next(size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
    // The first slot for `hash` when it holds the same tag, else 0.
    uint64_t sameTagAtFirstSlot(uint64_t hash) const {
        const uint64_t slot = slots_[slotOf(hash)];
        return slot != 0 && (slot & kTagBits) == tagOf(hash) ? slot : 0;
    }

    void place(uint64_t value) {
        size_t slot = slotOf(value);
        while (slots_[slot] != 0) slot = next(slot);
        slots_[slot] = value;
    }

    // Twice the slots: each one's tag, the upper half of the hash, picks its new place, for a
    // table of up to 2^32 slots, twice as many as a word file has lines.
    void grow() {
        platform::Buffer<uint64_t> old = emptySlots(2 * slots_.size());
        old.swap(slots_);
        --shift_;
        for (const uint64_t slot : old) {
            if (slot != 0) place(slot);
        }
    }

    // Slots given their pages at once, as a large table touches every page.
    static platform::Buffer<uint64_t> emptySlots(size_t count) {
        platform::Buffer<uint64_t> slots;
        slots.reserve(count);
        platform::prefault(slots.data(), count * sizeof(uint64_t));
        slots.assign(count, 0);
        return slots;
    }

    platform::Buffer<uint64_t> slots_;  // each a tag and an entry's number; 0: empty
    int shift_;                         // the hash bits below those that pick a slot
    platform::Buffer<const char*> heads_;
    Arena bytes_;  // the entries kept
};

// `hash` with every bit stirred into the upper ones, which pick a slot: the hash of texts
// multiplies once more after the last byte, so that its upper bits follow the low bits of the
// bytes before, which a word's letters share, and its slots would fill in clusters.
uint64_t mixed(uint64_t hash) {
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    return hash;
}

// The word file's pass: calls `found` with the row and the text of every line that begins with
// `query` (lowered, not empty), in file order, and `moving` before the window moves on and at
// the end: the texts given to `found` last until then.
template <typename Found, typename Moving>
void findEntries(FileWindow& window, const std::string& query, Found found, Moving moving) {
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
        found(row, std::string_view{text + start, end - start});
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
        moving();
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
    moving();
}

// The lines of the meaning file a query's results need, in file order: the line ends between
// them are counted 64 bytes at a time.
class RowSeeker {
public:
    // The file is read from the first seek on: a query with no results reads none of it.
    explicit RowSeeker(FileWindow& window) : window_(window) {}

    // Line `wanted`, at or after the last one sought, as far as the next call; false if the file
    // ends before it.
    bool seek(size_t wanted, std::string_view& line) {
        if (!started_) {
            window_.more(0);
            started_ = true;
        }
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
    size_t row_ = 0;
    bool started_ = false;
};

}  // namespace

int OneShotPair::lookUp(std::string_view query, const Visit& visit) {
    const std::string q = platform::cp1254::lowered(query);
    if (q.empty()) return 0;
    // No line holds a NUL: it ends the text.
    if (q.find('\0') != std::string::npos) return 0;

    // Both files are passed over in step: each result's meaning is sought as the word pass finds
    // it, further on in the meaning file than the last one, and the result is visited then.
    // Each result shows the meaning of its entry's first occurrence, which is its first
    // occurrence among the results, since an equal entry matches too: met first, its meaning is
    // read then and kept for the equal ones after it.
    FileWindow wordWindow(words_, piece_.value_or(FileWindow::kPiece), !piece_);
    FileWindow meaningWindow(meanings_, piece_.value_or(FileWindow::kPiece), !piece_);
    RowSeeker meanings(meaningWindow);
    FirstMeanings firstMeanings;
    // The results are visited a window at a time, so that each one's slot is asked for some
    // results ahead: they would otherwise wait on a cache miss a result, one after another.
    struct Found {
        size_t row;
        std::string_view entry;
        uint64_t hash;
    };
    std::vector<Found> found;
    size_t count = 0;
    const auto visitFound = [&] {
        constexpr size_t kAhead = 8;  // results between the steps of a hint
        firstMeanings.makeRoomFor(found.size());
        for (size_t i = 0; i < found.size() + 3 * kAhead; ++i) {
            if (i < found.size()) firstMeanings.prefetchSlot(found[i].hash);
            if (i >= kAhead && i - kAhead < found.size()) {
                firstMeanings.prefetchNumber(found[i - kAhead].hash);
            }
            if (i >= 2 * kAhead && i - 2 * kAhead < found.size()) {
                firstMeanings.prefetchKept(found[i - 2 * kAhead].hash);
            }
            if (i < 3 * kAhead) continue;
            const Found& result = found[i - 3 * kAhead];
            if (const auto kept = firstMeanings.find(result.entry, result.hash)) {
                visit(result.entry, *kept);
                continue;
            }
            std::string_view meaning;
            if (!meanings.seek(result.row, meaning)) {
                throw platform::EStringListError(static_cast<long long>(result.row));
            }
            firstMeanings.add(result.entry, result.hash, meaning);
            visit(result.entry, meaning);
        }
        count += found.size();
        found.clear();
    };
    findEntries(
        wordWindow, q,
        [&](size_t row, std::string_view entry) {
            found.push_back({row, entry, mixed(platform::cp1254::HashIgnoringCase{}(entry))});
            // A window seen in place is the whole file: its results are visited a batch at a
            // time all the same, so that memory stays small.
            constexpr size_t kBatch = 4096;
            if (found.size() == kBatch) visitFound();
        },
        visitFound);
    return static_cast<int>(count);
}

}  // namespace lookup
