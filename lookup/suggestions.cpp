#include "lookup/suggestions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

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
    // text comes below.
    int read(char symbol) {
        ++read_;
        int* current = row(read_);
        const int* previous = row(read_ - 1);
        const int* beforeThat = row(read_ - 2);
        current[0] = read_;
        int least = read_;
        for (size_t i = 1; i <= query_.size(); ++i) {
            const char wanted = query_[i - 1];
            int distance = std::min({previous[i] + 1, current[i - 1] + 1,
                                     previous[i - 1] + (wanted == symbol ? 0 : 1)});
            if (i > 1 && read_ > 1 && wanted == previousSymbol_ && query_[i - 2] == symbol) {
                distance = std::min(distance, beforeThat[i - 2] + 1);
            }
            current[i] = distance;
            least = std::min(least, distance);
        }
        previousSymbol_ = symbol;
        return least;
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

    std::string query_;
    std::vector<int> rows_;
    int read_ = 0;
    char previousSymbol_ = 0;
};

struct Nearness {
    int prefix;  // the least distance between the query and a beginning of the entry
    int whole;   // the distance between the query and the whole entry
};

// How near an entry (its bytes read without case or accents) is to the query, or nothing when
// no beginning of it is within `most` edits.
std::optional<Nearness> nearness(EditRows& rows, std::string_view entry, int most) {
    rows.restart();
    int prefix = most + 1;
    bool prefixSettled = false;
    for (const char c : entry) {
        const int least = rows.read(toPlain(c));
        if (prefixSettled) continue;
        prefix = std::min(prefix, rows.toWholeQuery());
        if (least > most) {
            if (prefix > most) return std::nullopt;
            prefixSettled = true;  // read on only for the whole entry's distance
        }
    }
    if (prefix > most) return std::nullopt;
    return Nearness{prefix, rows.toWholeQuery()};
}

struct Candidate {
    int rank;
    int whole;
    uint32_t row;
    auto operator<=>(const Candidate&) const = default;
};

// The best few entries offered, each once with case ignored. Copies of an entry in another case
// rank alike and come later in the file, so the first copy is the one kept.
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

// One pass over the prefix index for entries with a beginning within `most` edits of the query.
// An entry's first three bytes, which the index holds, settle most entries without reading their
// text: the bytes are sorted into classes (each letter of the query's head, any other letter,
// past the entry's end), and a table over three classes says whether the entry can still be
// near enough.
class Pass {
public:
    Pass(const Dictionary& dictionary, const std::string& query, int most)
        : dictionary_(dictionary), rows_(query), most_(most) {
        const std::string head = query.substr(0, std::min(query.size(), size_t(most) + 3));
        std::string symbols;  // the head's distinct letters, a class each
        for (const char c : head) {
            if (symbols.find(c) == std::string::npos) symbols += c;
        }
        classes_ = static_cast<int>(symbols.size()) + 2;
        const int other = classes_ - 2;
        const int end = classes_ - 1;
        for (int b = 0; b < 256; ++b) {
            const size_t at = symbols.find(toPlain(static_cast<char>(b)));
            classOf_[b] = static_cast<uint8_t>(b == 0                    ? end
                                               : at == std::string::npos ? other
                                                                         : static_cast<int>(at));
        }
        fillNearEnough(head, head.size() == query.size(), symbols);
    }

    void run(BestFew& best, int fewest) {
        const platform::LineList& words = dictionary_.sozcuk();
        const PrefixIndex& index = dictionary_.index();
        for (int first = 1; first < 256; ++first) {
            const int firstClass = classOf_[first];
            if (!anyNearEnough_[firstClass]) continue;
            const auto group = index.group(static_cast<unsigned char>(first));
            const auto tails = index.tails(static_cast<unsigned char>(first));
            const uint8_t* table =
                &nearEnough_[static_cast<size_t>(firstClass * classes_ * classes_)];
            for (size_t c = 0; c < group.size(); ++c) {
                const unsigned tail = tails[c];
                if (!table[classOf_[tail & 0xFF] * classes_ + classOf_[tail >> 8]]) continue;
                const auto near = nearness(rows_, words.lineAt(static_cast<int>(group[c])), most_);
                if (!near || near->prefix < fewest) continue;
                best.offer({near->prefix, near->whole, group[c]});
            }
        }
    }

private:
    // For every three classes, whether an entry beginning with them can have a beginning within
    // `most` edits of the query: one of its first two letters already is (when the head is the
    // whole query), or the distances after three letters are not all beyond `most`. An entry
    // shorter than three letters is always read.
    void fillNearEnough(const std::string& head, bool headIsQuery, const std::string& symbols) {
        std::string headClasses;
        for (const char c : head) headClasses += static_cast<char>(symbols.find(c));
        EditRows rows(headClasses);
        const int end = classes_ - 1;
        nearEnough_.assign(static_cast<size_t>(classes_ * classes_ * classes_), 0);
        anyNearEnough_.fill(false);
        for (int a = 0; a < end; ++a) {
            for (int b = 0; b < classes_; ++b) {
                for (int c = 0; c < classes_; ++c) {
                    bool near = b == end || c == end;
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
                    nearEnough_[static_cast<size_t>((a * classes_ + b) * classes_ + c)] =
                        near ? 1 : 0;
                    if (near) anyNearEnough_[a] = true;
                }
            }
        }
    }

    const Dictionary& dictionary_;
    EditRows rows_;
    int most_;
    int classes_ = 0;
    std::array<uint8_t, 256> classOf_{};
    std::vector<uint8_t> nearEnough_;  // as bools, readable through a pointer
    std::array<bool, 8> anyNearEnough_{};
};

}  // namespace

std::vector<uint32_t> suggestions(const Dictionary& dictionary, std::string_view loweredQuery) {
    const std::string query = platform::cp1254::plain(loweredQuery);
    if (query.empty() || query.size() > kLongestSuggestedQuery) return {};
    BestFew best(dictionary.sozcuk());
    // Edits mean little in a query of one letter, and two edits little in one of three.
    Pass(dictionary, query, query.size() >= 2 ? 1 : 0).run(best, 0);
    if (!best.full() && query.size() >= 4) Pass(dictionary, query, 2).run(best, 2);
    return best.rows();
}

}  // namespace lookup
