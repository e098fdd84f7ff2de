// A small dictionary pair and a few queries made from the bytes: the search and the meaning
// lookup of every result must show what the step-by-step reference shows, and fail alike; a
// single query without the loaded pair (marudin-lookup's) must answer as the loaded pair does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "lookup/dictionary.h"
#include "lookup/one_shot.h"
#include "lookup/search.h"
#include "lookup/suggestions.h"
#include "platform/system/errors.h"
#include "platform/text/cp1254.h"
#include "test_support/reference_search.h"

namespace {

using Lines = std::vector<std::string>;

// Letters whose lowering matters (I and İ both lower to i, ı has no capital here, × has no
// small form, Ÿ lowers to ÿ), a space, and each letter's other case.
constexpr char kAlphabet[16] = {'a',    'A', 'i', 'I',    '\xDD', '\xFD', ' ',    '\xE7',
                                '\xC7', 'b', 'B', '\xFE', '\xDE', '\xD7', '\xFF', '\x9F'};
constexpr int kOtherCase[16] = {1, 0, 3, 2, 5, 4, 6, 8, 7, 10, 9, 12, 11, 13, 15, 14};
constexpr size_t kMaxWords = 40;
constexpr const char* kTerminators[3] = {"\r\n", "\n", "\r"};

// The input, a byte at a time; zeros once it runs out.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    unsigned next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

int symbolOf(char c) {
    for (int s = 0; s < 16; ++s) {
        if (kAlphabet[s] == c) return s;
    }
    return -1;
}

std::string randomText(Reader& in, size_t maxLength) {
    std::string text(in.next() % (maxLength + 1), ' ');
    for (char& c : text) c = kAlphabet[in.next() % 16];
    return text;
}

// A query that often matches: the beginning of a word, some letters in the other case, and
// now and then one letter more.
std::string queryFrom(Reader& in, const Lines& words) {
    const unsigned mode = in.next();
    if (mode % 2 == 0 || words.empty()) return randomText(in, 4);
    std::string query = words[(mode / 2) % words.size()];
    query.resize(std::min<size_t>(query.size(), in.next() % 8));
    const unsigned flips = in.next();
    for (size_t i = 0; i < query.size() && i < 8; ++i) {
        if (flips >> i & 1) query[i] = kAlphabet[kOtherCase[symbolOf(query[i])]];
    }
    if (mode & 0x80) query.push_back(kAlphabet[in.next() % 16]);
    return query;
}

std::string fileOf(const Lines& lines, const char* terminator, bool lastUnterminated) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + terminator;
    // Without a terminator, an empty last line would not be a line at all.
    if (lastUnterminated && !lines.empty() && !lines.back().empty()) {
        bytes.resize(bytes.size() - std::string_view(terminator).size());
    }
    return bytes;
}

std::string hex(std::string_view text) {
    std::string out;
    char buffer[4];
    for (const char c : text) {
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned char>(c));
        out += buffer;
    }
    return out;
}

struct Case {
    Lines words;
    Lines meanings;
    std::string query;

    [[noreturn]] void fail(const char* what) const {
        std::fprintf(stderr, "words:");
        for (const std::string& w : words) std::fprintf(stderr, " [%s]", hex(w).c_str());
        std::fprintf(stderr, "\nmeanings: %zu\nquery: [%s]\n", meanings.size(), hex(query).c_str());
        fuzz::fail(what);
    }
    void check(bool condition, const char* what) const {
        if (!condition) fail(what);
    }
};

template <typename Action>
std::string failureOf(const Case& c, Action action) {
    try {
        action();
    } catch (const platform::Exception& e) {
        return e.message();
    } catch (...) {
        c.fail("failed with something other than the system's exceptions");
    }
    return {};
}

// What the window does with an outcome: shows it, then reports its failure.
std::string appliedFailure(lookup::LookupOutcome outcome, lookup::LookupView& view) {
    const auto failure = view.apply(std::move(outcome));
    return failure ? failure->message() : std::string();
}

void compare(const Case& c, const lookup::Dictionary& dictionary, const lookup::LookupView& view,
             const ReferenceView& reference) {
    c.check(view.results.count() == reference.results.count(), "result counts differ");
    for (int i = 0; i < view.results.count(); ++i) {
        c.check(view.results.get(dictionary.sozcuk(), i) == reference.results.get(i),
                "results differ");
    }
    c.check(view.selected == reference.selected, "selections differ");
    c.check(fuzz::linesOf(view.meaningView) == fuzz::linesOf(reference.meaningView),
            "meaning views differ");
    c.check(view.meaningBox == reference.meaningBox, "meaning boxes differ");
}

// The suggestions for a query that found nothing: at most five lines of the word list, each
// entry once with case ignored, and only for a query that is there.
void checkSuggestions(const Case& c, const lookup::Dictionary& dictionary,
                      const std::string& loweredQuery) {
    const std::vector<uint32_t> rows = lookup::suggestions(dictionary, loweredQuery);
    c.check(rows.size() <= static_cast<size_t>(lookup::kMostSuggestions), "too many suggestions");
    c.check(!loweredQuery.empty() || rows.empty(), "suggestions for an empty query");
    for (size_t i = 0; i < rows.size(); ++i) {
        c.check(rows[i] < static_cast<uint32_t>(dictionary.sozcuk().count()),
                "a suggestion past the word list");
        for (size_t j = 0; j < i; ++j) {
            c.check(!platform::cp1254::equalIgnoringCase(
                        dictionary.sozcuk().get(static_cast<int>(rows[i])),
                        dictionary.sozcuk().get(static_cast<int>(rows[j]))),
                    "an entry suggested twice");
        }
    }
}

// marudin-lookup's single query, its files read `piece` bytes at a time, gives the results and
// meanings that the search and the meaning lookup of every result give, and fails alike after
// them.
void checkOneShot(const Case& c, const lookup::Dictionary& dictionary, size_t piece) {
    using Answer = std::vector<std::string>;
    const auto into = [](Answer& answer) {
        return [&answer](std::string_view entry, std::string_view meaning) {
            answer.push_back(std::string(entry) + '\t' + std::string(meaning));
        };
    };
    Answer expected;
    const std::string expectedError = failureOf(c, [&] {
        const lookup::LookupOutcome found = lookup::search(dictionary, c.query);
        if (found.failure) throw *found.failure;
        lookup::visitResultMeanings(dictionary, *found.results, into(expected));
    });
    Answer answer;
    const std::string error = failureOf(c, [&] {
        lookup::OneShotPair pair(lookup::kDirections[0], fuzz::workDir().string(), piece);
        pair.lookUp(c.query, into(answer));
    });
    c.check(error == expectedError, "single query failures differ");
    c.check(answer == expected, "single query answers differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    Case c;
    c.words.resize(in.next() % (kMaxWords + 1));
    const unsigned layout = in.next();
    const unsigned shortBy = layout & 0x40 ? in.next() % (c.words.size() + 1) : 0;
    const unsigned emptyMeanings = in.next();
    for (std::string& word : c.words) word = randomText(in, 6);
    c.meanings.resize(c.words.size() - shortBy);
    for (size_t i = 0; i < c.meanings.size(); ++i) {
        if ((emptyMeanings >> (i % 8) & 1) == 0) c.meanings[i] = "m" + std::to_string(i);
    }
    const bool lastUnterminated = layout & 0x80;
    fuzz::writeBytes(fuzz::workFile("idic.vux"),
                     fileOf(c.words, kTerminators[layout % 3], lastUnterminated));
    fuzz::writeBytes(fuzz::workFile("edic.vux"),
                     fileOf(c.meanings, kTerminators[layout / 3 % 3], lastUnterminated));

    lookup::Dictionary dictionary;
    dictionary.load(lookup::kDirections[0], fuzz::workDir().string());
    c.check(fuzz::linesOf(dictionary.sozcuk()) == c.words, "the word list loaded differently");
    c.check(fuzz::linesOf(dictionary.anlam()) == c.meanings, "the meaning list loaded differently");

    // One window for all the queries, as when typing: a query without matches keeps the box.
    lookup::LookupView view;
    ReferenceView reference;
    const unsigned queries = in.next() % 6 + 1;
    for (unsigned q = 0; q < queries; ++q) {
        c.query = queryFrom(in, c.words);
        const std::string error = appliedFailure(lookup::search(dictionary, c.query), view);
        const std::string expectedError = failureOf(c, [&] {
            referenceSearch(dictionary.sozcuk(), dictionary.anlam(), c.query, reference);
        });
        c.check(error == expectedError, "search failures differ");
        c.check(view.loweredQuery == platform::cp1254::lowered(c.query), "lowered queries differ");
        compare(c, dictionary, view, reference);
        if (view.results.count() == 0) checkSuggestions(c, dictionary, view.loweredQuery);
        checkOneShot(c, dictionary, in.next() % 80 + 1);

        // The meaning of every result in turn, and of no selection after a failed search.
        const int first = error.empty() ? 0 : -1;
        for (int i = first; i < view.results.count(); ++i) {
            view.selected = i;
            reference.selected = i;
            const std::string shown =
                appliedFailure(lookup::lookUpMeaning(dictionary, view.results, i), view);
            const std::string expectedShown = failureOf(c, [&] {
                referenceShowMeaning(dictionary.sozcuk(), dictionary.anlam(), reference);
            });
            c.check(shown == expectedShown, "meaning lookup failures differ");
            compare(c, dictionary, view, reference);
        }
    }
    return 0;
}
