#include "lookup/one_shot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lookup/dictionary.h"
#include "lookup/search.h"
#include "platform/files/file_io.h"
#include "platform/system/errors.h"
#include "test_support/resident_memory.h"
#include "test_support/temp_dir.h"

namespace {

using Answer = std::vector<std::string>;  // "entry\tmeaning" lines, then a failure's message

// A single query passes over the lines 64 bytes at a time: the lines it must find start at
// every place in a block and across blocks, ended each way the split allows, with the text's
// end or a NUL at every place too.
struct Layout {
    const char* name;
    const char* terminator;  // between lines; "mixed" takes CR LF, LF and CR in turn
    bool finalTerminator;    // after the last line as well
    int nulInWordsAt;        // a NUL put in the word file's bytes at this place; -1: none
    int nulInMeaningsAt;     // the same for the meaning file
    int meaningLines;        // lines of meanings written; -1: one for every word line
};

std::string joined(const std::vector<std::string>& lines, const Layout& layout) {
    static const char* const kMixed[] = {"\r\n", "\n", "\r"};
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        if (i + 1 == lines.size() && !layout.finalTerminator) break;
        bytes += std::string(layout.terminator) == "mixed" ? kMixed[i % 3] : layout.terminator;
    }
    return bytes;
}

// Lines of every length from 0 to 70 in turn, so that their starts fall everywhere in a block:
// beginnings that match "ab" in each case, ones that do not, empty lines and repeats.
std::vector<std::string> wordLines() {
    static const char* const kBeginnings[] = {"ab",
                                              "AB",
                                              "aB",
                                              "xy",
                                              "",
                                              "a",
                                              "\xDD"
                                              "b"};
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) {
        std::string line = kBeginnings[i % 7];
        if (!line.empty()) line += std::string(static_cast<size_t>(i * 7 % 71), "cdefg"[i % 5]);
        if (i % 23 == 0 && i > 0) line = lines[static_cast<size_t>(i / 2)];
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> meaningLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        // Appended to, not prefixed: GCC 12 misreads "m" + std::string as an overlapping copy.
        std::string line = "m";
        line += std::to_string(i);
        line.append(static_cast<size_t>(i * 13 % 67), '.');
        lines.push_back(line);
    }
    return lines;
}

std::string layoutName(const testing::TestParamInfo<Layout>& layout) {
    return layout.param.name;
}

class OneShotLayoutTest : public testing::TestWithParam<Layout> {};

TEST_P(OneShotLayoutTest, AnswersAsTheLoadedPairDoes) {
    const Layout& layout = GetParam();
    const std::vector<std::string> words = wordLines();
    std::string wordBytes = joined(words, layout);
    std::string meaningBytes =
        joined(meaningLines(layout.meaningLines < 0 ? static_cast<int>(words.size())
                                                    : layout.meaningLines),
               layout);
    if (layout.nulInWordsAt >= 0) wordBytes[static_cast<size_t>(layout.nulInWordsAt)] = '\0';
    if (layout.nulInMeaningsAt >= 0)
        meaningBytes[static_cast<size_t>(layout.nulInMeaningsAt)] = '\0';
    TempDir dir;
    dir.write("idic.vux", wordBytes);
    dir.write("edic.vux", meaningBytes);

    for (const char* query : {"ab", "a", "i", "xy", "abc", "q"}) {
        Answer expected;
        lookup::Dictionary dictionary;
        dictionary.load(lookup::kDirections[0], dir.path().string());
        const auto collect = [](Answer& answer) {
            return [&answer](std::string_view entry, std::string_view meaning) {
                answer.push_back(std::string(entry) + "\t" + std::string(meaning));
            };
        };
        try {
            const lookup::LookupOutcome found = lookup::search(dictionary, query);
            // As marudin-lookup answers from a loaded pair.
            if (found.failure) throw *found.failure;
            lookup::visitResultMeanings(dictionary, *found.results, collect(expected));
        } catch (const platform::Exception& failure) {
            expected.push_back(failure.message());
        }

        // The files are read a piece at a time: pieces of every size around a block's, and
        // smaller than a line, put the window's end everywhere. Without a piece they are seen
        // in place where the system allows it.
        for (const std::optional<size_t> piece :
             {std::optional<size_t>{}, std::optional<size_t>{1}, std::optional<size_t>{7},
              std::optional<size_t>{64}, std::optional<size_t>{65}, std::optional<size_t>{100},
              std::optional<size_t>{4096}, std::optional<size_t>{platform::FileWindow::kPiece}}) {
            Answer answer;
            try {
                lookup::OneShotPair pair(lookup::kDirections[0], dir.path().string(), piece);
                pair.lookUp(query, collect(answer));
            } catch (const platform::Exception& failure) {
                answer.push_back(failure.message());
            }
            EXPECT_EQ(answer, expected)
                << "query " << query << ", pieces of " << piece.value_or(0) << " (0: held)";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, OneShotLayoutTest,
                         testing::Values(Layout{"CrLf", "\r\n", true, -1, -1, -1},
                                         Layout{"Lf", "\n", true, -1, -1, -1},
                                         Layout{"Cr", "\r", true, -1, -1, -1},
                                         Layout{"Mixed", "mixed", true, -1, -1, -1},
                                         Layout{"NoFinalTerminator", "\r\n", false, -1, -1, -1},
                                         Layout{"LoneCrAtTheEnd", "\r", false, -1, -1, -1},
                                         Layout{"NulInABlock", "\r\n", true, 2000, -1, -1},
                                         Layout{"NulNearTheEnd", "\n", true, 10000, -1, -1},
                                         Layout{"NulEndsTheMeanings", "\r\n", true, -1, 5000, -1},
                                         Layout{"NulOnBlockBoundaries", "\r", true, 64, 127, -1},
                                         Layout{"FewerMeanings", "\n", true, -1, -1, 150},
                                         Layout{"OneMeaning", "\r\n", false, -1, -1, 1}),
                         layoutName);

}  // namespace

namespace {

// A query's files are opened together before either is read: a pair replaced meanwhile, as
// marudin-dict import replaces one (renaming new files over the old), answers as the files
// opened were. Where the system refuses to replace an open file, the old pair stays anyway.
TEST(OneShotTest, APairReplacedAfterOpeningIsReadAsOpened) {
    TempDir dir;
    dir.write("idic.vux", "star\r\nstone\r\n");
    dir.write("edic.vux", "gil\r\nsarn\r\n");
    lookup::OneShotPair pair(lookup::kDirections[0], dir.path().string(), 4);
    try {
        platform::writeFile((dir.path() / "idic.vux").string(), "stair\r\nstep\r\n");
        platform::writeFile((dir.path() / "edic.vux").string(), "new\r\nnewer\r\n");
    } catch (const platform::EFCreateError&) {
        // refused while the files are open: the old pair stays
    }
    Answer answer;
    pair.lookUp("st", [&answer](std::string_view entry, std::string_view meaning) {
        answer.push_back(std::string(entry) + "\t" + std::string(meaning));
    });
    EXPECT_EQ(answer, (Answer{"star\tgil", "stone\tsarn"}));
}

}  // namespace

namespace {

// Repeats far apart, in another case, many results after their first occurrence: each still
// shows the meaning of its first one.
TEST(OneShotTest, RepeatsManyResultsApartShowTheirFirstOccurrencesMeaning) {
    constexpr int kDifferent = 5000;
    std::string words;
    std::string meanings;
    Answer expected;
    for (int row = 0; row < 3 * kDifferent; ++row) {
        const std::string entry =
            (row / kDifferent == 1 ? "W" : "w") + std::to_string(row % kDifferent);
        words += entry + "\r\n";
        meanings += "m" + std::to_string(row) + "\r\n";
        expected.push_back(entry + "\tm" + std::to_string(row % kDifferent));
    }
    TempDir dir;
    dir.write("idic.vux", words);
    dir.write("edic.vux", meanings);
    lookup::OneShotPair pair(lookup::kDirections[0], dir.path().string());
    Answer answer;
    pair.lookUp("w", [&answer](std::string_view entry, std::string_view meaning) {
        answer.push_back(std::string(entry) + "\t" + std::string(meaning));
    });
    EXPECT_EQ(answer, expected);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MARUDIN_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MARUDIN_ADDRESS_SANITIZER 1
#endif

// Resident memory says what the program holds only without AddressSanitizer, whose shadow and
// quarantine grow with every allocation.
#if defined(__linux__) && !defined(MARUDIN_ADDRESS_SANITIZER)
// An answer of millions of equal results costs memory in proportion to its different entries:
// what the query holds besides stays within a fifth more than the pair's own size.
TEST(OneShotTest, ManyEqualResultsCostLittleMoreThanThePair) {
    constexpr size_t kRows = 4'000'000;
    TempDir dir;
    {
        std::string lines;
        for (size_t i = 0; i < kRows; ++i) lines += "a\r\n";
        dir.write("idic.vux", lines);
        std::replace(lines.begin(), lines.end(), 'a', 'b');
        dir.write("edic.vux", lines);
    }
    const size_t pairBytes = 2 * 3 * kRows;
    lookup::OneShotPair pair(lookup::kDirections[0], dir.path().string());
    const size_t before = test_support::residentBytes();
    size_t most = before;
    size_t results = 0;
    pair.lookUp("a", [&](std::string_view entry, std::string_view meaning) {
        if (++results % 100'000 == 0 || results == kRows)
            most = std::max(most, test_support::residentBytes());
        EXPECT_TRUE(entry == "a" && meaning == "b") << results;
    });
    EXPECT_EQ(results, kRows);
    EXPECT_LE(most - before, pairBytes * 6 / 5);
}
#endif

}  // namespace
