/*
 * Checks lookup::suggestions, the near entries offered for a query, in two ways: a table of small
 * word lists with the expected order, and random lists compared with a plain reference ranking
 * written here. Both go through the fixture, which writes a pair of word files, loads them and
 * turns the suggested rows back into texts. Words have to be loaded before a query can find
 * anything.
 */
#include "lookup/suggestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "platform/text/cp1254.h"
#include "test_support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

class SuggestionsTest : public testing::Test {
protected:
    void loadWords(const Lines& words) {
        dir.write("idic.vux", TempDir::crlfLines(words));
        // One meaning for each word keeps the two files the same length; the meanings themselves
        // play no part in the ranking.
        dir.write("edic.vux", TempDir::crlfLines(Lines(words.size(), "m")));
        dictionary.load(lookup::kDirections[0], dir.path().string());
    }

    Lines suggestedFor(std::string_view query) const {
        Lines entries;
        // The query is lowered first, but the rows are read back as the file spells them, so
        // "melon" gives "Mellon" with its capital.
        for (const uint32_t row :
             lookup::suggestions(dictionary, platform::cp1254::lowered(query))) {
            entries.emplace_back(dictionary.sozcuk().get(static_cast<int>(row)));
        }
        return entries;
    }

    TempDir dir;
    lookup::Dictionary dictionary;
};

struct Case {
    const char* what;
    Lines words;
    std::string query;
    Lines expected;
};

TEST_F(SuggestionsTest, RankThemAsTheListSays) {
    const Case cases[] = {
        {"accents ignored on both sides come first",
         {"namarin", "nambe", "Nam\xE1ri\xEB"},
         "namarie",
         {"Nam\xE1ri\xEB", "namarin"}},
        {"an accent in the query, none in the entry",
         {"elen", "\xEAlen"},
         "\xE9le",
         {"elen", "\xEAlen"}},
        {"a letter missing, the nearest whole word first",
         {"ellen", "alda", "elen"},
         "eln",
         {"elen", "ellen"}},
        {"a letter too many", {"mellon", "mae"}, "mellson", {"mellon"}},
        {"a letter wrong, in the first place too", {"galadh", "lalaith"}, "kalaith", {"lalaith"}},
        {"two neighbours swapped", {"hithlain", "ithil"}, "ihtil", {"ithil"}},
        {"one edit before two, however near the whole word",
         {"aran", "aranelion"},
         "aranwl",
         {"aranelion", "aran"}},
        {"two edits only from four letters", {"abc"}, "xyc", {}},
        {"two edits only after the query's first two letters, the nearest whole word first",
         {"esgalduin", "isxel", "estel"},
         "esxyl",
         {"estel", "esgalduin"}},
        {"an entry once with case ignored, its first line",
         {"Mellon", "mellon", "MELLON"},
         "melon",
         {"Mellon"}},
        {"within a rank, then file order",
         {"tinu", "tinco", "tindo"},
         "tyn",
         {"tinu", "tinco", "tindo"}},
        {"at most five",
         {"aa1", "aa2", "aa3", "aa4", "aa5", "aa6"},
         "ab",
         {"aa1", "aa2", "aa3", "aa4", "aa5"}},
        {"nothing near", {"galadh"}, "xyzw", {}},
        {"nothing for the empty query", {"galadh"}, "", {}},
        {"a single letter only by its accent", {"\xE2r", "br"}, "a", {"\xE2r"}},
        {"nothing for a query longer than any entry a person meant",
         {std::string(65, 'a') + "b"},
         std::string(65, 'a') + "c",
         {}},
    };
    for (const Case& c : cases) {
        // Each case loads its words into the same dictionary, so it relies on load replacing those
        // of the case before.
        loadWords(c.words);
        EXPECT_EQ(suggestedFor(c.query), c.expected) << c.what;
    }
}

TEST_F(SuggestionsTest, NoneBeforeAPairIsLoaded) {
    EXPECT_TRUE(suggestedFor("galadh").empty());
}

// The edit distance, every cell of the table filled: letters inserted, deleted, replaced, and
// neighbours swapped.
int distance(const std::string& a, const std::string& b) {
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    // Against an empty text, each letter costs one edit.
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // A swap of neighbours costs one edit where two replacements would cost two: "ihtil"
            // to "ithil" is 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// The ranking read straight from its rules, every entry measured against every beginning.
Lines referenceSuggestions(const Lines& words, const std::string& query) {
    const std::string q = platform::cp1254::plain(query);
    // The edits allowed grow with the query: none for one letter, one for two or three, two from
    // four. So "xyc" may have one, and "abc", two away, is not suggested.
    const int most = q.size() >= 4 ? 2 : q.size() >= 2 ? 1 : 0;
    std::vector<std::tuple<int, int, size_t>> ranked;
    for (size_t row = 0; row < words.size(); ++row) {
        const std::string entry = platform::cp1254::plain(words[row]);
        // Starts one past the limit, which means too far. The lengths begin at 1, so the empty
        // beginning never counts as near.
        int prefix = most + 1;
        for (size_t length = 1; length <= entry.size(); ++length) {
            // The nearest beginning counts, not the whole entry: "aranwl" is one edit from
            // "aranel", so "aranelion" ranks before "aran", which is two away.
            prefix = std::min(prefix, distance(q, entry.substr(0, length)));
        }
        // Two edits only after the query's first two letters.
        if (prefix == 2 && entry.substr(0, 2) != q.substr(0, 2)) continue;
        // The tuple's order is the ranking: nearest beginning, then whole word, then file order.
        // For "eln" both "elen" and "ellen" have a beginning one edit away, but the whole words
        // are 1 and 2 away, so "elen" comes first.
        if (prefix <= most) ranked.emplace_back(prefix, distance(q, entry), row);
    }
    // Two edits are looked for only when one edit leaves places free: sorted by rank, those
    // then come last anyway.
    std::sort(ranked.begin(), ranked.end());
    Lines suggested;
    Lines seen;
    for (const auto& [prefix, whole, row] : ranked) {
        const std::string lowered = platform::cp1254::lowered(words[row]);
        // Entries differing only in case rank alike, so the earliest line is the one kept. Accents
        // still tell entries apart here, as lowered is compared and not plain.
        if (std::find(seen.begin(), seen.end(), lowered) != seen.end()) continue;
        seen.push_back(lowered);
        suggested.push_back(words[row]);
        if (suggested.size() == static_cast<size_t>(lookup::kMostSuggestions)) break;
    }
    return suggested;
}

// The suggestions against the rules read straight, on many small random lists of letters with
// and without accents and in both cases, so that every shortcut the index takes is checked.
TEST_F(SuggestionsTest, AgreeWithTheRulesReadStraight) {
    // The fixed seed gives the same lists on each run, so a failing round can be repeated.
    std::mt19937 random(20261218);
    // So few letters make near misses and repeated words common.
    const std::string letters = "abcdeAB\xE1\xE2\xEB\xC2\xDD\xFD";
    auto text = [&](int shortest, int longest) {
        // Both ends are included, and longest must not be below shortest.
        std::string s(shortest + random() % (longest - shortest + 1), ' ');
        for (char& c : s) c = letters[random() % letters.size()];
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        Lines words(1 + random() % 40);
        for (auto& word : words) word = text(1, 7);
        loadWords(words);
        for (int step = 0; step < 10; ++step) {
            // Six letters at most keeps clear of the limit on long queries that the table checks;
            // the reference has no such limit.
            const std::string query = text(1, 6);
            // Only queries the dictionary has no match for are compared.
            if (!dictionary.matches(platform::cp1254::lowered(query)).empty()) continue;
            ASSERT_EQ(suggestedFor(query), referenceSuggestions(words, query))
                << "query '" << query << "' round " << round;
        }
    }
}

}  // namespace
