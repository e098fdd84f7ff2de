#include "lookup/dictionary.h"

#include <gtest/gtest.h>

#include <tuple>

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
