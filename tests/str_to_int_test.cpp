/*
 * Runs platform::strToInt over two tables, one of texts that must convert and one of texts that
 * must be refused. A refused text has to throw EConvertError with the text quoted in its message,
 * and a last test pins how bytes above 0x7F come out there.
 */
#include "platform/text/str_to_int.h"

#include <gtest/gtest.h>

#include "platform/system/errors.h"

struct Accepted {
    const char* text;
    int value;
};

class StrToIntAcceptsTest : public testing::TestWithParam<Accepted> {};

TEST_P(StrToIntAcceptsTest, Converts) {
    EXPECT_EQ(platform::strToInt(GetParam().text), GetParam().value);
}

// Hex digits fill the 32 bits as they stand, so $FFFFFFFF is -1 and -$80000000 negates to itself.
// The lowest int is written -2147483647 - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToIntAcceptsTest,
    testing::Values(Accepted{"0", 0}, Accepted{"100", 100}, Accepted{"-50", -50}, Accepted{"+7", 7},
                    Accepted{"007", 7}, Accepted{"   42", 42}, Accepted{"  -3", -3},
                    Accepted{"2147483647", 2147483647}, Accepted{"-2147483648", -2147483647 - 1},
                    Accepted{"$64", 100}, Accepted{"x64", 100}, Accepted{"X64", 100},
                    Accepted{"0x64", 100}, Accepted{"0XfF", 255}, Accepted{"-$64", -100},
                    Accepted{"+0x10", 16}, Accepted{"$FFFFFFFF", -1},
                    Accepted{"$80000000", -2147483647 - 1}, Accepted{"-$80000000", -2147483647 - 1},
                    Accepted{"$00000001", 1}));

class StrToIntRejectsTest : public testing::TestWithParam<const char*> {};

TEST_P(StrToIntRejectsTest, FailsNamingTheText) {
    const std::string text = GetParam();
    try {
        platform::strToInt(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const platform::EConvertError& e) {
        EXPECT_EQ(e.message(), "'" + text + "' is not a valid integer value");
    }
}

// Spaces may lead, but a tab, a trailing space or a space after the sign is refused. 2147483648
// and -2147483649 lie one past each end of int, and $100000000 needs a 33rd bit.
INSTANTIATE_TEST_SUITE_P(Table, StrToIntRejectsTest,
                         testing::Values("", " ", "-", "+", "$", "0x", "-$", "\t5", "5 ", "12a",
                                         "1.5", "--1", "- 1", "2147483648", "-2147483649",
                                         "99999999999999999999", "$100000000", "0x123456789", "$G",
                                         "keep me", "1e3"));

// The text is a file's Windows-1254 text, and the message is UTF-8: 0xC3 0xB6 are two letters.
TEST(StrToIntTest, MessageShowsTheTextsWindows1254Letters) {
    try {
        platform::strToInt("\xC3\xB6");
        FAIL() << "accepted";
    } catch (const platform::EConvertError& e) {
        // Each byte is converted alone: 0xC3 becomes C3 83 and 0xB6 becomes C2 B6.
        EXPECT_EQ(e.message(), "'\xC3\x83\xC2\xB6' is not a valid integer value");  // 'Ã¶'
    }
}
