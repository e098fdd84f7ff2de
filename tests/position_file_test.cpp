/*
 * Checks how position::PositionFile hands two whole numbers, left and then top, from a text file
 * to a window and later writes them back ahead of the file's other lines. FakeWindow records which
 * setters were called, and readInto turns a failure into text that a table can compare. Left is
 * applied before top is parsed, so a bad second line still leaves left set. Writing also works
 * after a failed parse or with no read at all, but a file that cannot be opened stays as it was.
 */
#include "position/position_file.h"

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <filesystem>
#include <optional>

#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "test_support/expect_failure.h"
#include "test_support/temp_dir.h"

namespace {

// The optionals start empty, which tells a setter that was not called from one that was given 0.
struct FakeWindow : position::Movable {
    void setLeft(int value) override { left = value; }
    void setTop(int value) override { top = value; }
    std::optional<int> left;
    std::optional<int> top;
};

// Reads the file into the window as the main window's creation does; the message of the
// failure, if any.
std::string readInto(position::PositionFile& file, FakeWindow& window) {
    try {
        file.read(window);
    } catch (const platform::Exception& e) {
        return e.message();
    }
    // An empty text stands for success; exceptions of other types are not caught and fail the
    // test.
    return {};
}

}  // namespace

struct Reading {
    const char* name;
    std::string file;
    std::optional<int> left;
    std::optional<int> top;
    std::string error;  // empty when reading succeeds
};

class ReadPositionTest : public testing::TestWithParam<Reading> {};

// In the case "badSecond", "100" reaches setLeft and then " 2 0" fails to parse, so left is 100,
// top stays empty and the message quotes the line with its spaces.
TEST_P(ReadPositionTest, AppliesWhatReadsBeforeAnyFailure) {
    TempDir dir;
    dir.write("pos.qj", GetParam().file);
    position::PositionFile file(dir.file(position::kFileName));
    FakeWindow window;
    EXPECT_EQ(readInto(file, window), GetParam().error);
    EXPECT_EQ(window.left, GetParam().left);
    EXPECT_EQ(window.top, GetParam().top);
}

// The index in "List index out of bounds" is the zero-based line that is absent: 0 for an empty
// file, 1 for a file of one line. "$64" and "0x10" are both read as hexadecimal, giving 100 and
// 16, and a number too large for an int gets the same message as letters do.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadPositionTest,
    testing::Values(
        Reading{"crlf", "100\r\n200\r\n", 100, 200, ""},
        Reading{"negative", "-50\n20", -50, 20, ""},
        Reading{"extraLine", "1\r\n2\r\nkeep me\r\n", 1, 2, ""},
        Reading{"hex", "$64\r\n0x10\r\n", 100, 16, ""},
        Reading{"empty", "", std::nullopt, std::nullopt, "List index out of bounds (0)"},
        Reading{"oneLine", "100\r\n", 100, std::nullopt, "List index out of bounds (1)"},
        Reading{"badFirst", "abc\r\n200\r\n", std::nullopt, std::nullopt,
                "'abc' is not a valid integer value"},
        Reading{"badSecond", "100\r\n 2 0\r\n", 100, std::nullopt,
                "' 2 0' is not a valid integer value"},
        Reading{"huge", "99999999999\r\n1\r\n", std::nullopt, std::nullopt,
                "'99999999999' is not a valid integer value"}),
    [](const auto& test) { return test.param.name; });

TEST(PositionFileTest, MissingFileIsTheFirstRunAndClosingCreatesIt) {
    TempDir dir;
    position::PositionFile file(dir.file(position::kFileName));
    FakeWindow window;
    // Called without readInto, so that an exception for the absent file would fail the test.
    file.read(window);
    EXPECT_EQ(window.left, std::nullopt);
    EXPECT_EQ(file.konum().count(), 0);
    file.write(401, 665);
    EXPECT_EQ(dir.read("pos.qj"), "401\r\n665\r\n");
}

struct Writing {
    std::string before;
    int left;
    int top;
    std::string after;
};

class WritePositionTest : public testing::TestWithParam<Writing> {};

TEST_P(WritePositionTest, RewritesTheTwoNumbersAndKeepsTheRest) {
    TempDir dir;
    dir.write("pos.qj", GetParam().before);
    position::PositionFile file(dir.file(position::kFileName));
    FakeWindow window;
    readInto(file, window);  // a bad file is still rewritten at close
    file.write(GetParam().left, GetParam().top);
    EXPECT_EQ(dir.read("pos.qj"), GetParam().after);
}

// Lines come back with CR LF and the numbers in decimal, so "$64" becomes "100". The lowest int is
// spelled as a subtraction because 2147483648 does not fit an int and its negation would be a
// narrowing conversion inside the braces.
INSTANTIATE_TEST_SUITE_P(Table, WritePositionTest,
                         testing::Values(Writing{"-50\n20", -50, 20, "-50\r\n20\r\n"},
                                         Writing{"100\r\n200\r\nkeep me\r\n\r\nlast", 7, -8,
                                                 "7\r\n-8\r\nkeep me\r\n\r\nlast\r\n"},
                                         Writing{"", 401, 665, "401\r\n665\r\n"},
                                         Writing{"100\r\n", -2147483647 - 1, 2147483647,
                                                 "-2147483648\r\n2147483647\r\n"},
                                         Writing{"$64\r\n+0\r\n", 100, 0, "100\r\n0\r\n"}));

TEST(PositionFileTest, FailedSaveLeavesTheOldFileAlone) {
    TempDir dir;
    // Bytes that any rewrite would change: LF line ends and no end after the last line.
    const std::string old = "1\n2\nkeep me";
    dir.write("pos.qj", old);
    // A read-only file is refused by every save, the superuser's too, on every system.
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                          std::filesystem::perms::others_read;
    std::filesystem::permissions(dir.file("pos.qj"), readOnly);
    position::PositionFile file(dir.file(position::kFileName));
    FakeWindow window;
    file.read(window);
    EXPECT_FAILURE(file.write(5, 6), platform::EFCreateError,
                   "Cannot create file \"" + (dir.path() / "pos.qj").string() + "\". " +
                       platform::reasonText(platform::FileFailure::AccessDenied));
    EXPECT_EQ(dir.read("pos.qj"), old);
    // The old file is the folder's single entry, so the refused save left no temporary file beside
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    // Writable again, so that Windows lets the folder be removed.
    std::filesystem::permissions(dir.file("pos.qj"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST(PositionFileTest, ClosingBeforeReadingKeepsEveryLine) {
    TempDir dir;
    dir.write("pos.qj", "150\n250\nnote\n");
    position::PositionFile file(
        dir.file(position::kFileName));  // creation stopped before the position was read
    // With nothing read yet, the write has to fetch the file's lines itself: 150 and 250 are
    // replaced and "note" survives.
    file.write(401, 665);
    EXPECT_EQ(dir.read("pos.qj"), "401\r\n665\r\nnote\r\n");
}

#if !defined(_WIN32)
TEST(PositionFileTest, FileThatCannotBeReadIsLeftAsItIs) {
    TempDir dir;
    // Opening a pipe for reading normally waits for a writer, so code that did not check the
    // file's kind first would hang here.
    ASSERT_EQ(::mkfifo(dir.file("pos.qj").c_str(), 0600), 0);
    position::PositionFile file(dir.file(position::kFileName));
    FakeWindow window;
    const std::string expected =
        "Cannot open file \"" + (dir.path() / "pos.qj").string() + "\". Is a named pipe";
    for (int attempt = 0; attempt < 2; ++attempt) {  // at start, then again at close
        EXPECT_FAILURE(attempt == 0 ? file.read(window) : file.write(1, 2), platform::EFOpenError,
                       expected);
    }
    EXPECT_EQ(window.left, std::nullopt);
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "pos.qj"));
}
#endif
