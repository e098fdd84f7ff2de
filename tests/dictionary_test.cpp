#include "lookup/dictionary.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "test_support/temp_dir.h"

using lookup::Dictionary;
using lookup::kDirections;

class DictionaryTest : public testing::Test {
protected:
    void SetUp() override {
        dir.write("idic.vux", "water\r\nstone\r\n");
        dir.write("edic.vux", "nen\r\nsarn\r\n");
        dir.write("eziv.vux", "nen\r\n");
        dir.write("iziv.vux", "water\r\n");
    }

    std::string loadFailure(const lookup::Direction& direction) {
        try {
            dictionary.load(direction, folder);
        } catch (const platform::EFOpenError& e) {
            return e.message();
        }
        return {};
    }

    TempDir dir;
    const std::string folder = dir.path().string();
    Dictionary dictionary;
};

// Each direction reads its own pair, words from one file and their meanings from the other.
TEST_F(DictionaryTest, EachDirectionReadsItsOwnPair) {
    for (const auto& [direction, word, meaning] :
         {std::tuple{0, "water", "nen"}, std::tuple{1, "nen", "water"}}) {
        dictionary.load(kDirections[direction], folder);
        EXPECT_EQ(dictionary.sozcuk().get(0), word) << direction;
        EXPECT_EQ(dictionary.anlam().get(0), meaning) << direction;
    }
}

TEST_F(DictionaryTest, LoadsTheDirectionsPairAfreshEachTime) {
    dictionary.load(kDirections[0], folder);
    EXPECT_EQ(dictionary.sozcuk().get(1), "stone");
    EXPECT_EQ(dictionary.anlam().get(1), "sarn");
    dictionary.load(kDirections[1], folder);
    EXPECT_EQ(dictionary.sozcuk().count(), 1);
    EXPECT_EQ(dictionary.anlam().get(0), "water");
    dir.write("eziv.vux", "edited\r\n");
    dictionary.load(kDirections[1], folder);
    EXPECT_EQ(dictionary.sozcuk().get(0), "edited");
}

struct MissingFile {
    const char* name;
    int direction;
};

class DictionaryFailureTest : public DictionaryTest,
                              public testing::WithParamInterface<MissingFile> {};

// Whichever file of a pair fails, nothing of the previous pair or half of the new one stays.
TEST_P(DictionaryFailureTest, FailedPairLeavesBothListsEmpty) {
    dictionary.load(kDirections[1 - GetParam().direction], folder);
    std::filesystem::remove(dir.path() / GetParam().name);
    EXPECT_EQ(loadFailure(kDirections[GetParam().direction]),
              "Cannot open file \"" + (dir.path() / GetParam().name).string() + "\". " +
                  platform::reasonText(platform::FileFailure::NoSuchFile));
    EXPECT_EQ(dictionary.sozcuk().count(), 0);
    EXPECT_EQ(dictionary.anlam().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DictionaryFailureTest,
                         testing::Values(MissingFile{"idic.vux", 0}, MissingFile{"edic.vux", 0},
                                         MissingFile{"eziv.vux", 1}, MissingFile{"iziv.vux", 1}));

// The meaning list keeps only some line starts, found as the file is read a piece at a time:
// every meaning must still be the very line a full split finds, with terminators of every
// kind, empty lines, pieces that end inside a CR LF, and a last line without a terminator. It
// stays so once the file is rewritten.
TEST_F(DictionaryTest, EveryMeaningIsTheLineOfTheFileAsLoaded) {
    const char* const ends[] = {"\r\n", "\n", "\r", "\r\n", "\n\r\n"};
    std::string words;
    std::string meanings;
    std::vector<std::string> expected;
    for (int i = 0; meanings.size() < 700'000; ++i) {
        words += "w" + std::to_string(i) + "\r\n";
        const std::string meaning = i % 7 == 0 ? "" : std::string(static_cast<size_t>(i % 97), 'm');
        expected.push_back(meaning);
        const std::string end = ends[static_cast<size_t>(i) % std::size(ends)];
        meanings += meaning + end;
        if (end == "\n\r\n") expected.emplace_back();  // an LF, then an empty line's CR LF
    }
    meanings += "last";
    expected.emplace_back("last");
    words += "w\r\n";
    while (words.size() < meanings.size()) words += "w\r\n";
    dir.write("idic.vux", words);
    dir.write("edic.vux", meanings);
    dictionary.load(kDirections[0], folder);
    const auto check = [&] {
        ASSERT_EQ(dictionary.anlam().count(), static_cast<int>(expected.size()));
        for (size_t k = 0; k < expected.size(); ++k) {
            ASSERT_EQ(dictionary.anlam().get(static_cast<int>(k)), expected[k]) << "line " << k;
        }
    };
    check();
    dir.write("edic.vux", std::string(meanings.size() / 2, 'x'));
    check();
}
