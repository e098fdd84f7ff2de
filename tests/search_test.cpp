/*
 * Runs searches and meaning lookups on a dictionary loaded from temporary files, then checks the
 * listed words, the selection, the meaning box and the error text. A query or a picked row yields
 * an outcome, which is moved into the view and reduced to a message, empty on success. Dictionary
 * and view last for a whole test, so a later check can depend on what an earlier search left in
 * the box. Hand-written cases fix single rules; two seeded random tests then compare the search
 * with a reference implementation and the index with a plain scan.
 */
#include "lookup/search.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/system/errors.h"
#include "platform/text/cp1254.h"
#include "test_support/reference_search.h"
#include "test_support/temp_dir.h"

using lookup::Dictionary;
using lookup::LookupView;

namespace {

using Lines = std::vector<std::string>;

// A dictionary pair written to the English-to-Elvish files and loaded from them.
class SearchTest : public testing::Test {
protected:
    // May be called again within a test: the files are written anew and loaded into the same
    // dictionary, but the view is not reset and still shows the previous pair's meaning.
    void loadPair(const Lines& words, const Lines& meanings) {
        dir.write("idic.vux", TempDir::crlfLines(words));
        dir.write("edic.vux", TempDir::crlfLines(meanings));
        dictionary.load(lookup::kDirections[0], dir.path().string());
    }

    // Results are turned into text through the word list loaded now, so read them before loading
    // another pair.
    Lines results() const {
        Lines lines;
        for (int i = 0; i < view.results.count(); ++i) {
            lines.emplace_back(view.results.get(dictionary.sozcuk(), i));
        }
        return lines;
    }

    // The search as typing runs it, with the message of the failure it reports, if any.
    std::string searchFor(std::string_view query) {
        return applied(lookup::search(dictionary, query));
    }

    // The meaning lookup as picking result `row` runs it.
    std::string pickResult(int row) {
        // The row is stored unchecked, so -1 reaches the lookup as "nothing selected".
        view.selected = row;
        return applied(lookup::lookUpMeaning(dictionary, view.results, view.selected));
    }

    // What the window does with an outcome: shows it, then reports its failure.
    std::string applied(lookup::LookupOutcome outcome) {
        const auto failure = view.apply(std::move(outcome));
        return failure ? failure->message() : std::string();
    }

    // A failed ASSERT here leaves only this helper, which keeps get(0) from running on an empty
    // list; the calling test goes on.
    void expectMeaning(const std::string& meaning) {
        ASSERT_EQ(view.meaningView.count(), 1);
        EXPECT_EQ(view.meaningView.get(0), meaning);
        EXPECT_EQ(view.meaningBox, meaning);
    }

    TempDir dir;
    Dictionary dictionary;
    LookupView view;
};

}  // namespace

// "Map" contains "ap" but does not begin with it, and "a" is shorter than the query, so both stay
// out until the query shrinks to "a", which still leaves out "Map".
TEST_F(SearchTest, ListsEveryEntryBeginningWithTheQueryInFileOrder) {
    loadPair({"Apple", "apricot", "Map", "ap", "a"}, {"m0", "m1", "m2", "m3", "m4"});
    for (const char* query : {"ap", "AP", "aP"}) {
        EXPECT_EQ(searchFor(query), "");
        EXPECT_EQ(results(), (Lines{"Apple", "apricot", "ap"})) << query;
        EXPECT_EQ(view.selected, 0);
        expectMeaning("m0");
    }
    EXPECT_EQ(view.loweredQuery, "ap");
    searchFor("a");
    EXPECT_EQ(results(), (Lines{"Apple", "apricot", "ap", "a"}));
    searchFor("appl");
    EXPECT_EQ(results(), (Lines{"Apple"}));
}

TEST_F(SearchTest, LongerQueriesAndEmptyEntriesNeverMatch) {
    loadPair({"", "ap", "ap ple", "apple", "a"}, {"m0", "m1", "m2", "m3", "m4"});
    searchFor("ap ");
    EXPECT_EQ(results(), (Lines{"ap ple"}));
    expectMeaning("m2");
    searchFor("apples");
    EXPECT_EQ(results(), Lines{});
}

TEST_F(SearchTest, DuplicatesListedAndShowTheFirstOccurrencesMeaning) {
    loadPair({"river", "Bank", "x", "bank"}, {"m0", "m1", "m2", "m3"});
    searchFor("ban");
    EXPECT_EQ(results(), (Lines{"Bank", "bank"}));
    expectMeaning("m1");
    EXPECT_EQ(pickResult(1), "");
    expectMeaning("m1");
}

TEST_F(SearchTest, TurkishLettersMatchTheirCapitals) {
    // şehir, ılık, İzmir, Istakoz
    loadPair({"\xFE"
              "ehir",
              "\xFDl\xFDk", "\xDDzmir", "Istakoz"},
             {"m0", "m1", "m2", "m3"});
    // The literal is split because a hex escape takes in every hex digit after it: E would become
    // part of the \xDE escape.
    searchFor(
        "\xDE"
        "EH");
    EXPECT_EQ(results(), (Lines{"\xFE"
                                "ehir"}));
    searchFor("i");  // İ and I both lower to i; ı is its own letter
    EXPECT_EQ(results(), (Lines{"\xDDzmir", "Istakoz"}));
    searchFor("\xFD");
    EXPECT_EQ(results(), (Lines{"\xFDl\xFDk"}));
}

TEST_F(SearchTest, NoMatchKeepsTheMeaningBoxAndEmptyQueryClearsIt) {
    loadPair({"apple", "apricot"}, {"m0", "m1"});
    searchFor("ap");
    // A query that matches nothing empties the list and drops the selection to -1, but the box
    // keeps m0 from the search before.
    searchFor("apx");
    EXPECT_EQ(results(), Lines{});
    EXPECT_EQ(view.selected, -1);
    EXPECT_EQ(view.meaningView.count(), 0);
    EXPECT_EQ(view.meaningBox, "m0");
    searchFor("");
    EXPECT_EQ(results(), Lines{});
    EXPECT_EQ(view.meaningBox, "");
}

TEST_F(SearchTest, ClickShowsThePickedEntrysMeaning) {
    loadPair({"water", "stone", "star", "Stone"}, {"nen", "sarn", "gil", "other"});
    searchFor("st");
    EXPECT_EQ(results(), (Lines{"stone", "star", "Stone"}));
    EXPECT_EQ(pickResult(1), "");
    expectMeaning("gil");
    EXPECT_EQ(pickResult(2), "");
    expectMeaning("sarn");
}

TEST_F(SearchTest, ShortMeaningListFailsAtTheFirstMatch) {
    loadPair({"a0", "b1", "b2", "b3"}, {"m0", "m1"});
    // Puts m0 in the box first, so that the later checks can tell a new meaning from one left
    // over.
    searchFor("a");
    EXPECT_EQ(searchFor("b"), "");  // the first b has a meaning; the later ones are not fetched
    EXPECT_EQ(results(), (Lines{"b1", "b2", "b3"}));
    EXPECT_EQ(pickResult(1), "List index out of bounds (2)");
    EXPECT_EQ(view.meaningView.count(), 0);
    EXPECT_EQ(view.meaningBox, "m1");

    loadPair({"a0", "b1", "c2", "c3"}, {"m0", "m1"});
    searchFor("a");
    EXPECT_EQ(searchFor("c"), "List index out of bounds (2)");
    EXPECT_EQ(results(), (Lines{"c2"}));
    EXPECT_EQ(view.selected, -1);
    EXPECT_EQ(view.meaningView.count(), 0);
    EXPECT_EQ(view.meaningBox, "m0");
}

TEST_F(SearchTest, MeaningLookupWithoutSelectionFailsBeforeAnythingChanges) {
    loadPair({"apple"}, {"m0"});
    searchFor("ap");
    // Unlike a row whose meaning is missing, -1 fails before the meaning view is emptied, so m0
    // stays in both places.
    EXPECT_EQ(pickResult(-1), "List index out of bounds (-1)");
    expectMeaning("m0");
}

// The search and the meaning lookup against the step-by-step rules, on many small random lists
// built from letters whose case rules differ (I, İ, ı), spaces and repeats.
TEST_F(SearchTest, AgreesWithTheStepByStepRules) {
    // A fixed seed, with plain remainders in place of library distributions, gives the same lists
    // on each run, so a failure can be repeated.
    std::mt19937 random(20261215);
    const std::string letters = "aAbBiI\xDD\xFD \xE7\xC7";
    auto text = [&](int maxLength) {
        std::string s(random() % (maxLength + 1), ' ');
        for (char& c : s) c = letters[random() % letters.size()];
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        Lines words(random() % 30);
        for (auto& word : words) word = text(8);
        // About one round in four draws a meaning list of any length from none to full, to reach
        // the missing-meaning failures; the others pair each word with a meaning.
        Lines meanings(random() % 4 == 0 ? random() % (words.size() + 1) : words.size());
        for (size_t i = 0; i < meanings.size(); ++i) meanings[i] = "m" + std::to_string(i);
        loadPair(words, meanings);

        // Both views start empty together and then carry their state through the eight steps,
        // since the box may show what an earlier query or pick left.
        ReferenceView expected;
        view = LookupView();
        for (int step = 0; step < 8; ++step) {
            // Half the queries begin some entry, in another case, so long ones match too.
            std::string query = text(step < 4 ? 3 : 7);
            // The check for an empty list also guards the remainder below against division by
            // zero. The prefix may be empty or the whole word.
            if (step % 2 == 1 && !words.empty()) {
                const std::string& word = words[random() % words.size()];
                query = word.substr(0, random() % (word.size() + 1));
                for (char& c : query) {
                    if (random() % 2 == 0)
                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
            }
            std::string expectedError;
            // The reference throws where the search returns a message. What it had changed before
            // throwing stays in the expected view and is compared too.
            try {
                referenceSearch(dictionary.sozcuk(), dictionary.anlam(), query, expected);
            } catch (const platform::Exception& e) {
                expectedError = e.message();
            }
            ASSERT_EQ(searchFor(query), expectedError) << "query '" << query << "'";
            Lines expectedResults;
            for (int i = 0; i < expected.results.count(); ++i) {
                expectedResults.emplace_back(expected.results.get(i));
            }
            ASSERT_EQ(results(), expectedResults) << "query '" << query << "'";
            ASSERT_EQ(view.selected, expected.selected);
            ASSERT_EQ(view.meaningView.count(), expected.meaningView.count());
            ASSERT_EQ(view.meaningBox, expected.meaningBox);

            // All the results' meanings in one pass, up to the first that cannot be had.
            Lines visited;
            std::string visitError;
            try {
                lookup::visitResultMeanings(dictionary, view.results,
                                            [&](std::string_view, std::string_view meaning) {
                                                visited.emplace_back(meaning);
                                            });
            } catch (const platform::Exception& e) {
                visitError = e.message();
            }
            for (int pick = 0; pick < view.results.count(); ++pick) {
                expected.selected = pick;
                const std::string error = pickResult(pick);
                std::string expectedPickError;
                try {
                    referenceShowMeaning(dictionary.sozcuk(), dictionary.anlam(), expected);
                } catch (const platform::Exception& e) {
                    expectedPickError = e.message();
                }
                ASSERT_EQ(error, expectedPickError);
                ASSERT_EQ(view.meaningBox, expected.meaningBox);
                // Rows before the stop must give the visited meaning, and the row at the stop must
                // fail with the same message. With three meanings visited, rows 0 to 2 are
                // compared and row 3 must fail; later rows are checked against the reference
                // alone.
                if (pick < static_cast<int>(visited.size())) {
                    ASSERT_EQ(visited[pick], expected.meaningBox);
                } else if (pick == static_cast<int>(visited.size())) {
                    ASSERT_EQ(visitError, expectedPickError);
                }
            }
        }
    }
}

// A list long enough that its index is made a piece at a time on two threads: groups only in
// one half, groups with far-apart entries (gaps of more than a byte), and empty lines.
TEST_F(SearchTest, ALargeListsIndexFindsWhatAPlainScanFinds) {
    std::mt19937 random(20261218);
    Lines words(200000);
    for (size_t i = 0; i < words.size(); ++i) {
        std::string& word = words[i];
        if (random() % 50 == 0) continue;  // an empty line
        const bool firstHalf = i < words.size() / 2;
        // q only early, z only late, x rarely anywhere, the rest often.
        const char* firsts = firstHalf ? "aAbBq\xDD" : "aAbBz\xFD";
        // One word in 997 begins with x, about 200 in the list, so their lines lie some 1000 apart
        // on average.
        word += random() % 997 == 0 ? 'x' : firsts[random() % 6];
        // At most three letters follow the first, so words are short and repeat often, which the
        // first-occurrence check needs.
        for (size_t k = random() % 4; k > 0; --k) word += "abI\xE7"[random() % 4];
    }
    Lines meanings(words.size());
    for (size_t i = 0; i < meanings.size(); ++i) meanings[i] = "m" + std::to_string(i);
    loadPair(words, meanings);

    // Queries are in lower case. "q" and "i" occur as first letters only in the first half, "z"
    // and ı only in the second; ı never follows another letter, so the two queries with it further
    // in must find nothing.
    for (const std::string query : {"a", "b", "q", "z", "x", "i", "\xFD", "ab", "b\xFD",
                                    "a\xE7"
                                    "b",
                                    "ab\xFD"
                                    "a"}) {
        std::vector<uint32_t> expected;
        for (size_t i = 0; i < words.size(); ++i) {
            if (platform::cp1254::beginsWithLowered(words[i], query)) {
                expected.push_back(static_cast<uint32_t>(i));
            }
        }
        // The scan collects lines in ascending order, so the index must return them in file order
        // as well.
        EXPECT_EQ(dictionary.matches(query), expected) << "query '" << query << "'";
    }
    // Short words repeat in both halves: each one's first occurrence, case ignored.
    std::map<std::string, int> firstOf;
    for (size_t i = 0; i < words.size(); ++i) {
        // emplace leaves an existing key alone, so going upwards keeps the lowest line for each
        // lowered word.
        firstOf.emplace(platform::cp1254::lowered(words[i]), static_cast<int>(i));
    }
    for (size_t i = 0; i < words.size(); i += 997) {
        if (words[i].empty()) continue;
        EXPECT_EQ(dictionary.firstOccurrence(static_cast<int>(i)),
                  firstOf.at(platform::cp1254::lowered(words[i])))
            << "line " << i << " '" << words[i] << "'";
    }
}

TEST_F(SearchTest, AFailedLoadLeavesNothingToFind) {
    loadPair({"apple", "apricot"}, {"m0", "m1"});
    std::filesystem::remove(dir.path() / "edic.vux");
    // The word file is still there and only the meanings are gone. Neither the earlier pair nor
    // the words alone may be found afterwards, and searching must give an empty list without an
    // error.
    EXPECT_THROW(dictionary.load(lookup::kDirections[0], dir.path().string()),
                 platform::EFOpenError);
    for (const char* query : {"a", "ap", "apr", "apricot"}) {
        EXPECT_EQ(searchFor(query), "") << query;
        EXPECT_EQ(results(), Lines{}) << query;
    }
}
