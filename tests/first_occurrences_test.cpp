#include "lookup/first_occurrences.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// The first-occurrence rule over a whole word list at once, as marudin-dict check asks it: the
// same answers as asking line by line, far more lines than it looks ahead, and a table sized too
// small that has to grow on the way.
TEST(FirstOccurrencesTest, AWholeListGetsTheAnswersOfOneLineAtATime) {
    // Seven words in turn, each time in another case: İ and I both lower to i, ı stays ı.
    const std::vector<std::string> forms[] = {{"moon", "Moon", "MOON"},
                                              {"star", "STAR", "Star"},
                                              {"kiz", "K\xDDZ", "KIZ"},
                                              {"\xFDs", "\xFDS"},
                                              {"\xFEk", "\xDEK"},
                                              {"a", "A"},
                                              {"", ""}};
    std::vector<std::string> text;
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < 200; ++i) {
        const std::vector<std::string>& word = forms[i % 7];
        text.push_back(word[i / 7 % word.size()]);
        expected.push_back(i % 7);
    }
    const std::vector<std::string_view> lines(text.begin(), text.end());
    for (const size_t expectedLines : {lines.size(), size_t{1}}) {
        SCOPED_TRACE(expectedLines);
        const platform::Buffer<uint32_t> first =
            lookup::FirstOccurrences(expectedLines).firstLinesOfAll(lines);
        EXPECT_EQ(std::vector<uint32_t>(first.begin(), first.end()), expected);
        lookup::FirstOccurrences oneAtATime(expectedLines);
        for (uint32_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(oneAtATime.firstLineOf(lines[i], i), expected[i]) << i;
        }
    }
}
