#include "platform/text/cp1254.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/errors.h"
#include "test_support/expect_failure.h"

namespace cp = platform::cp1254;

struct LowerCase {
    unsigned char upper;
    unsigned char lower;
};

class LowerCaseTest : public testing::TestWithParam<LowerCase> {};

TEST_P(LowerCaseTest, LowersOneByte) {
    EXPECT_EQ(static_cast<unsigned char>(cp::toLower(static_cast<char>(GetParam().upper))),
              GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(Table, LowerCaseTest,
                         testing::Values(LowerCase{'A', 'a'}, LowerCase{'Z', 'z'},
                                         LowerCase{'I', 'i'},    // dotless capital
                                         LowerCase{0xDD, 'i'},   // İ
                                         LowerCase{0xFD, 0xFD},  // ı stays
                                         LowerCase{0xD0, 0xF0},  // Ğ
                                         LowerCase{0xDE, 0xFE},  // Ş
                                         LowerCase{0xC7, 0xE7},  // Ç
                                         LowerCase{0xD6, 0xF6},  // Ö
                                         LowerCase{0xDC, 0xFC},  // Ü
                                         LowerCase{0xC0, 0xE0},  // À
                                         LowerCase{0x8A, 0x9A},  // Š
                                         LowerCase{0x8C, 0x9C},  // Œ
                                         LowerCase{0x9F, 0xFF},  // Ÿ
                                         LowerCase{0xD7, 0xD7},  // × is no letter
                                         LowerCase{0xDF, 0xDF},  // ß has no capital here
                                         LowerCase{'a', 'a'}, LowerCase{'@', '@'},
                                         LowerCase{'[', '['}, LowerCase{0xE7, 0xE7}));

// Read without accents, every letter of the code page with one is its plain small letter, and
// nothing else changes but case.
TEST(Cp1254Test, PlainReadsAccentedLettersAsPlainOnes) {
    EXPECT_EQ(cp::plain(cp::fromUtf8("NAMÁRIË namárië ÂÊÎÔÛ âêîôû")),
              "namarie namarie aeiou aeiou");
    EXPECT_EQ(cp::plain(cp::fromUtf8("çğıöşü ÇĞİÖŞÜ àãåèìíïñòõøùÿš")),
              "cgiosu cgiosu aaaeiiinooouys");
    // No plain form: æ, œ, ÷, ×, ß, and what is not a letter.
    const std::string kept = cp::fromUtf8("æœ÷×ß 1-2,");
    EXPECT_EQ(cp::plain(kept), kept);
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        EXPECT_EQ(cp::toPlain(cp::toPlain(c)), cp::toPlain(c)) << b;
    }
}

TEST(Cp1254Test, LoweredKeepsLength) {
    EXPECT_EQ(cp::lowered("\xDDSTANBUL I\xDE"
                          "IK"),
              "istanbul i\xFE"
              "ik");
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(cp::lowered(all).size(), all.size());
}

TEST(Cp1254Test, EveryByteConvertsToUnicodeAndBack) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::u16string unicode = cp::toUtf16(all);
    ASSERT_EQ(unicode.size(), 256u);
    EXPECT_EQ(cp::fromUtf16(unicode, '?'), all);
}

TEST(Cp1254Test, TurkishLettersAndPunctuationMapToTheirCodePoints) {
    EXPECT_EQ(cp::toUtf16("\xDDngilizce - Elf\xE7"
                          "e"),
              u"İngilizce - Elfçe");
    EXPECT_EQ(cp::toUtf16("\xD0\xDE\xF0\xFD\xFE\x80\x93\x94"), u"ĞŞğış€“”");
    EXPECT_EQ(cp::toUnicode('\x81'), u'\x81');  // undefined in the code page
}

TEST(Cp1254Test, CharactersTheCodePageLacksBecomeTheReplacement) {
    EXPECT_EQ(cp::fromUtf16(u"aΩbж", '\0'), std::string("a\0b\0", 4));
    EXPECT_EQ(cp::fromUtf16(u"Anlamı", '?'), "Anlam\xFD");
}

TEST(Cp1254Test, Utf8RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(cp::fromUtf8(cp::toUtf8(all)), all);
    EXPECT_EQ(cp::toUtf8("Elf\xE7"
                         "e \x80\x81"),
              "Elfçe €\xC2\x81");  // undefined 0x81 is U+0081
    EXPECT_EQ(cp::fromUtf8("İngilizce Anlamı"), "\xDDngilizce Anlam\xFD");
}

TEST(Cp1254Test, Utf8IsWrittenWithinThreeBytesAByte) {
    // Every byte's form alone, then texts of every length up to a few blocks of eight, ASCII
    // or not at every place, each written into exactly the room the rule promises (the
    // sanitizer build catches a byte beyond it) and compared with the forms one by one.
    std::vector<std::string> forms;
    for (int b = 0; b < 256; ++b) forms.push_back(cp::toUtf8(std::string(1, static_cast<char>(b))));
    EXPECT_EQ(forms['a'], "a");
    EXPECT_EQ(forms[0xE7], "\xC3\xA7");      // ç
    EXPECT_EQ(forms[0x80], "\xE2\x82\xAC");  // €
    for (size_t length = 0; length <= 27; ++length) {
        for (const int odd : {-1, 0x80, 0xE7, 0xFF}) {
            for (size_t at = 0; at <= length; ++at) {
                std::string text(length, 'x');
                if (at < length && odd >= 0) text[at] = static_cast<char>(odd);
                if (length > 3 && odd == 0xFF) text[length - 1] = '\x80';
                std::string expected;
                for (const char c : text) expected += forms[static_cast<unsigned char>(c)];
                std::vector<char> room(3 * text.size());
                const char* begin = room.data();
                const char* end = cp::writeUtf8(room.data(), text);
                EXPECT_EQ(std::string(begin, end), expected) << length << " " << at;
            }
        }
    }
    // Every byte after runs of ASCII of every length up to a block and more, and in runs of its
    // own, so that bytes with longer forms come at every place of a block, together or apart.
    std::string text;
    for (int b = 0; b < 256; ++b) {
        text += std::string(static_cast<size_t>(b % 10), 'x') + static_cast<char>(b);
        if (b % 3 == 0) text += std::string(static_cast<size_t>(b % 5), static_cast<char>(b));
    }
    std::string expected;
    for (const char c : text) expected += forms[static_cast<unsigned char>(c)];
    std::vector<char> room(3 * text.size());
    EXPECT_EQ(std::string(room.data(), cp::writeUtf8(room.data(), text)), expected);
}

struct BadUtf8 {
    std::string text;
    std::string message;
};

class BadUtf8Test : public testing::TestWithParam<BadUtf8> {};

TEST_P(BadUtf8Test, FailsNamingTheProblem) {
    EXPECT_FAILURE(cp::fromUtf8(GetParam().text), platform::EEncodingError, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadUtf8Test,
    testing::Values(BadUtf8{"aΩb", "'Ω' (U+03A9) has no Windows-1254 form"},
                    // Below U+0100 too: 0xD0 is Ğ here, 0x80 the euro sign.
                    BadUtf8{"Ð", "'Ð' (U+00D0) has no Windows-1254 form"},
                    BadUtf8{"\xC2\x80", "'\xC2\x80' (U+0080) has no Windows-1254 form"},
                    BadUtf8{"\xF0\x9F\x8C\x9F",
                            "'\xF0\x9F\x8C\x9F' (U+1F31F) has no Windows-1254 form"},
                    BadUtf8{"\xFF", "The text is not valid UTF-8"},
                    BadUtf8{"\xC3", "The text is not valid UTF-8"},          // cut short
                    BadUtf8{"\xC0\xAF", "The text is not valid UTF-8"},      // overlong
                    BadUtf8{"\xED\xA0\x80", "The text is not valid UTF-8"},  // surrogate
                    BadUtf8{"\xE7"
                            "e",
                            "The text is not valid UTF-8"}));  // Windows-1254 bytes
