#include "lookup/suggestions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/system/buffer.h"
#include "platform/text/cp1254.h"

namespace lookup {
namespace {

using platform::cp1254::toPlain;

// The edit distance between the query and a text read one symbol at a time: a letter inserted,
// deleted or replaced, or two neighbours swapped, costs one edit. After j symbols, the current
// row holds the distance between those j and each beginning of the query; the two rows before it
// are kept for the swaps.
class EditRows {
public:
    static constexpr int kEverything = 1 << 20;

    explicit EditRows(std::string query)
        : query_(std::move(query)), rows_(3 * (query_.size() + 1)) {
        restart();
    }

    void restart() {
        read_ = 0;
        int* first = row(0);
        for (size_t i = 0; i <= query_.size(); ++i) first[i] = static_cast<int>(i);
    }

    // Reads the text's next symbol; returns the least distance in the new row, which no longer
    // text comes below. With a `band`, only the distances that can be at most `band` are worked
    // out: one that would be more (such as between texts whose lengths differ by more) is left
    // more than `band`, and each of the others is right.
    int read(char symbol, int band = kEverything) {
        ++read_;
        int* current = row(read_);
        const int* previous = row(read_ - 1);
        const int* beforeThat = row(read_ - 2);
        const int size = static_cast<int>(query_.size());
        const int from = std::max(1, read_ - std::min(band, read_));
        const int to = std::min(size, read_ + std::min(band, size));
        current[0] = read_;
        if (from > 1) current[from - 1] = kFar;
        if (to < size) current[to + 1] = current[size] = kFar;
        int least = read_;
        for (int i = from; i <= to; ++i) {
            const char wanted = query_[static_cast<size_t>(i - 1)];
            int distance = std::min({previous[i] + 1, current[i - 1] + 1,
                                     previous[i - 1] + (wanted == symbol ? 0 : 1)});
            if (i > 1 && read_ > 1 && wanted == previousSymbol_ &&
                query_[static_cast<size_t>(i - 2)] == symbol) {
                distance = std::min(distance, beforeThat[i - 2] + 1);
            }
            current[i] = distance;
            least = std::min(least, distance);
        }
        previousSymbol_ = symbol;
        return least;
    }

    // Takes the rows `other` has read, for the same query, without asking for memory.
    void copyFrom(const EditRows& other) {
        std::copy(other.rows_.begin(), other.rows_.end(), rows_.begin());
        read_ = other.read_;
        previousSymbol_ = other.previousSymbol_;
    }

    // The distance between the text read so far and the whole query.
    int toWholeQuery() const { return rowAt(read_)[query_.size()]; }

private:
    int* row(int j) {
        return rows_.data() + static_cast<size_t>((j + 3) % 3) * (query_.size() + 1);
    }
    const int* rowAt(int j) const {
        return rows_.data() + static_cast<size_t>((j + 3) % 3) * (query_.size() + 1);
    }

    static constexpr int kFar = 1 << 21;  // beyond any band

    std::string query_;
    std::vector<int> rows_;
    int read_ = 0;
    char previousSymbol_ = 0;
};

struct Nearness {
    int prefix;  // the least distance between the query and a beginning of the entry
    int whole;   // the distance between the query and the whole entry
};

// What reading an entry's first letters found, kept for every entry that begins with them.
struct Start {
    EditRows rows;
    size_t letters = 0;    // how many were read
    int prefix = 0;        // the least distance to a beginning of them
    bool stopped = false;  // no longer beginning can be within reach
};

// Reads `letters` into `start` as nearness() reads an entry's first letters.
void readStart(Start& start, std::string_view letters, int most) {
    start.rows.restart();
    start.letters = letters.size();
    start.prefix = most + 1;
    start.stopped = false;
    for (const char c : letters) {
        const int least = start.rows.read(c, most);
        start.prefix = std::min(start.prefix, start.rows.toWholeQuery());
        if (least > most) {
            start.stopped = true;
            return;
        }
    }
}

// How near an entry (its bytes read without case or accents) is to the query, or nothing when
// no beginning of it is within `most` edits; `start` has read the entry's first letters.
std::optional<Nearness> nearness(EditRows& rows, std::string_view entry, int most,
                                 const Start& start) {
    // First only as far as a beginning can be within `most`, in the band that can be; most
    // entries stop there. The whole entry's distance is then worked out in full.
    rows.copyFrom(start.rows);
    int prefix = start.prefix;
    if (!start.stopped) {
        for (size_t j = start.letters; j < entry.size(); ++j) {
            const int least = rows.read(toPlain(entry[j]), most);
            prefix = std::min(prefix, rows.toWholeQuery());
            if (least > most) break;
        }
    }
    if (prefix > most) return std::nullopt;
    rows.restart();
    for (const char c : entry) rows.read(toPlain(c));
    return Nearness{prefix, rows.toWholeQuery()};
}

struct Candidate {
    int rank;
    int whole;
    uint32_t row;
    auto operator<=>(const Candidate&) const = default;
};

// The best few entries offered, each once with case ignored. Copies of an entry in another case
// rank alike, so the first line of them is the one kept.
class BestFew {
public:
    explicit BestFew(const platform::LineList& words) : words_(words) {}

    bool full() const { return best_.size() == static_cast<size_t>(kMostSuggestions); }

    void offer(const Candidate& candidate) {
        if (full() && !(candidate < best_.back())) return;
        const std::string_view entry = words_.lineAt(static_cast<int>(candidate.row));
        for (const Candidate& kept : best_) {
            if (platform::cp1254::equalIgnoringCase(words_.lineAt(static_cast<int>(kept.row)),
                                                    entry)) {
                return;
            }
        }
        best_.insert(std::upper_bound(best_.begin(), best_.end(), candidate), candidate);
        if (best_.size() > static_cast<size_t>(kMostSuggestions)) best_.pop_back();
    }

    std::vector<uint32_t> rows() const {
        std::vector<uint32_t> rows;
        for (const Candidate& kept : best_) rows.push_back(kept.row);
        return rows;
    }

private:
    const platform::LineList& words_;
    std::vector<Candidate> best_;
};

// One pass over the suggestion index for entries with a beginning within `most` edits of the
// query. An entry's first three letters settle most entries without reading their text: the
// letters are sorted into classes (each letter of the query's head, any other letter, and past the
// entry's end or a rare byte, which are always read), and a table over three classes says which
// beginnings can still be near enough. Only those beginnings' entries are read.
class Pass {
public:
    // An entry must begin with the query's first `shared` letters (0 or 2).
    Pass(const Dictionary& dictionary, const std::string& query, int most, size_t shared)
        : dictionary_(dictionary),
          query_(query),
          rows_(query),
          start_{EditRows(query)},
          most_(most),
          shared_(shared) {
        const std::string head = query.substr(0, std::min(query.size(), size_t(most) + 3));
        std::string symbols;  // the head's distinct letters, a class each
        for (const char c : head) {
            if (symbols.find(c) == std::string::npos) symbols += c;
        }
        classes_ = static_cast<int>(symbols.size()) + 2;
        const SuggestionIndex& index = dictionary.suggestionIndex();
        const int other = classes_ - 2;
        const int unsure = classes_ - 1;
        for (int n = 0; n < index.letters(); ++n) {
            const size_t at = symbols.find(index.letterOf(n));
            classOf_.push_back(static_cast<uint8_t>(n == 0 || n == index.others() ? unsure
                                                    : at == std::string::npos     ? other
                                                                                  : at));
        }
        fillNearEnough(head, head.size() == query.size(), symbols);
    }

    void run(BestFew& best, int fewest) {
        const SuggestionIndex& index = dictionary_.suggestionIndex();
        const platform::LineList& words = dictionary_.sozcuk();
        const int letters = index.letters();
        // A beginning's entries are found first and their text read after, so that the reads
        // from scattered places of the list overlap rather than wait one after another: where
        // each line starts is asked for, then its text, then the texts are read.
        const auto readEntries = [&] {
            for (const uint32_t row : entries_) words.prefetchStart(static_cast<int>(row));
            for (const uint32_t row : entries_) {
                platform::prefetch(words.lineData(static_cast<int>(row)));
            }
            for (const uint32_t row : entries_) {
                const std::string_view entry = words.lineAt(static_cast<int>(row));
                if (!sharesStart(entry)) continue;
                // Entries with a rare byte first share their beginning's number, not its letters.
                if (!startKnown_) readStart(start_, {}, most_);
                const auto near = nearness(rows_, entry, most_, start_);
                if (near && near->prefix >= fewest) best.offer({near->prefix, near->whole, row});
            }
            entries_.clear();
        };
        const auto visit = [&](uint32_t row) {
            entries_.push_back(row);
            if (entries_.size() == kEntriesAtOnce) readEntries();
        };
        for (int a = 1; a < letters; ++a) {
            if (shared_ >= 1 && a != index.numberOf(query_[0])) continue;
            if (!near(classOf_[a])) continue;
            for (int b = 0; b < letters; ++b) {
                if (shared_ >= 2 && b != index.numberOf(query_[1])) continue;
                if (!near(classOf_[a], classOf_[b])) continue;
                // Past an entry's end no letter follows.
                for (int c = 0; c < (b == 0 ? 1 : letters); ++c) {
                    if (near(classOf_[a], classOf_[b], classOf_[c])) {
                        startKnown_ =
                            a != index.others() && b != index.others() && c != index.others();
                        if (startKnown_) {
                            const char first[] = {index.letterOf(a), index.letterOf(b),
                                                  index.letterOf(c)};
                            const size_t length = b == 0 ? 1 : c == 0 ? 2 : 3;
                            readStart(start_, std::string_view(first, length), most_);
                        }
                        index.forEachRow(a, b, c, visit);
                        readEntries();
                    }
                }
            }
        }
    }

private:
    static constexpr size_t kEntriesAtOnce = 32;

    bool sharesStart(std::string_view entry) const {
        for (size_t k = 0; k < shared_; ++k) {
            if (k >= entry.size() || toPlain(entry[k]) != query_[k]) return false;
        }
        return true;
    }

    bool near(int a) const { return anyNearEnough_[static_cast<size_t>(a)] != 0; }
    bool near(int a, int b) const {
        return anyNearEnough_[static_cast<size_t>((a + 1) * classes_ + b)] != 0;
    }
    bool near(int a, int b, int c) const {
        return nearEnough_[static_cast<size_t>((a * classes_ + b) * classes_ + c)] != 0;
    }

    // For every three classes, whether an entry beginning with them can have a beginning within
    // `most` edits of the query: one of its first two letters already is (when the head is the
    // whole query), or the distances after three letters are not all beyond `most`.
    void fillNearEnough(const std::string& head, bool headIsQuery, const std::string& symbols) {
        std::string headClasses;
        for (const char c : head) headClasses += static_cast<char>(symbols.find(c));
        EditRows rows(headClasses);
        const int unsure = classes_ - 1;
        nearEnough_.assign(static_cast<size_t>(classes_ * classes_ * classes_), 0);
        // For one class, then for two: whether any entry beginning with them is near enough.
        anyNearEnough_.assign(static_cast<size_t>((classes_ + 1) * classes_), 0);
        for (int a = 0; a < classes_; ++a) {
            for (int b = 0; b < classes_; ++b) {
                for (int c = 0; c < classes_; ++c) {
                    bool near = a == unsure || b == unsure || c == unsure;
                    if (!near) {
                        rows.restart();
                        const char read[] = {static_cast<char>(a), static_cast<char>(b),
                                             static_cast<char>(c)};
                        for (int k = 0; k < 3 && !near; ++k) {
                            const int least = rows.read(read[k]);
                            near = (headIsQuery && k < 2 && rows.toWholeQuery() <= most_) ||
                                   (k == 2 && least <= most_);
                        }
                    }
                    if (!near) continue;
                    nearEnough_[static_cast<size_t>((a * classes_ + b) * classes_ + c)] = 1;
                    anyNearEnough_[static_cast<size_t>(a)] = 1;
                    anyNearEnough_[static_cast<size_t>((a + 1) * classes_ + b)] = 1;
                }
            }
        }
    }

    const Dictionary& dictionary_;
    const std::string& query_;
    EditRows rows_;
    Start start_;              // the current beginning's letters, read once for its entries
    bool startKnown_ = false;  // whether they are letters rather than rare bytes
    int most_;
    size_t shared_;
    int classes_ = 0;
    std::vector<uint8_t> classOf_;        // by letter number
    std::vector<uint8_t> nearEnough_;     // as bools, by three classes
    std::vector<uint8_t> anyNearEnough_;  // by one class, then by two
    std::vector<uint32_t> entries_;       // the rows found, still to be read
};

}  // namespace

std::vector<uint32_t> suggestions(const Dictionary& dictionary, std::string_view loweredQuery) {
    const std::string query = platform::cp1254::plain(loweredQuery);
    if (query.empty() || query.size() > kLongestSuggestedQuery) return {};
    BestFew best(dictionary.sozcuk());
    // Edits mean little in a query of one letter, and two edits little in one of three.
    Pass(dictionary, query, query.size() >= 2 ? 1 : 0, 0).run(best, 0);
    // Two edits anywhere would make nearly every entry's beginning worth reading; after the
    // query's first two letters, only the entries that share them are.
    if (!best.full() && query.size() >= 4) Pass(dictionary, query, 2, 2).run(best, 2);
    return best.rows();
}

}  // namespace lookup
