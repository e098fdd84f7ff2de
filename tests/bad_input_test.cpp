/*
 * Puts spoiled input files into a temporary folder, opens the program's two windows on it and
 * works their controls as a user would. Tests write their files before start(), which builds the
 * windows on that folder. The texts of error boxes gather in `errors`, and tests compare that list
 * whole, so a missing box, an extra one or a repeated one fails alike. Dictionary tests click
 * Button1, type into Edit1 and read back rows and meaning; position tests compare pos.qj with what
 * closing the main window leaves in it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <csignal>
#include <filesystem>

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/application.h"
#include "qt/error_box.h"
#include "test_support/bitmap_file.h"
#include "test_support/controls.h"
#include "test_support/held_windows.h"
#include "test_support/temp_dir.h"
#include "test_support/window_test.h"

// Bad files of every kind, through the real windows: each ends in a clear message or a correct
// lookup, and nothing on disk is lost.
namespace {

using test_support::rowsOf;

// The English to Elvish pair beside the picture; each test puts its bad input in.
class BadInputTest : public test_support::WindowTest {
protected:
    // The two dictionaries pair up by line, water with nen and stone with sarn; a test may
    // overwrite either before start().
    void SetUp() override {
        WindowTest::SetUp();
        dir.write("idic.vux", "water\r\nstone\r\n");
        dir.write("edic.vux", "nen\r\nsarn\r\n");
    }
};

struct BadDictionary {
    const char* name;
    std::string words;     // written as idic.vux, unless a folder stands there
    std::string meanings;  // written as edic.vux
    QString query;
    QStringList rows;
    QString meaning;
    QString error;  // %1 for the folder's path
};

// GoogleTest finds this by argument type and prints the name alone; one case holds a word of 10
// MiB, too long for a failure message.
void PrintTo(const BadDictionary& value, std::ostream* out) {
    *out << value.name;
}

class BadDictionaryTest : public BadInputTest, public testing::WithParamInterface<BadDictionary> {};

// Setting the text of Edit1 is enough to run the search, so rows, meaning and errors are compared
// right after it.
TEST_P(BadDictionaryTest, EndsInAClearMessageOrACorrectLookup) {
    const BadDictionary& c = GetParam();
    dir.write("idic.vux", c.words);
    dir.write("edic.vux", c.meanings);
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setText(c.query);
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              c.rows);
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              c.meaning);
    // A case without an error text expects an empty list, not an unchecked one, so an unexpected
    // box fails a correct lookup as well.
    const QStringList expected =
        c.error.isEmpty() ? QStringList() : QStringList{QString(c.error).replace("%1", path(""))};
    EXPECT_EQ(errors, expected);
}

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// In nulCutsMeanings the length of 10 carries the NUL into the file; the text then ends after nen,
// so stone finds no meaning at index 1. The word c of shortMeanings fails the same way at index 2.
// In both the word is still listed. WAT finding water shows that case is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDictionaryTest,
    testing::Values(
        // Binary junk: a NUL ends the text, other bytes are letters like any other.
        BadDictionary{"junkWords",
                      bytes({'a', 1, 2, 0xFF, '\r', '\n', 'a', 0x7F, 0, 'a', 'z'}),
                      "m0\r\nm1\r\nm2\r\n",
                      "A",
                      {"a\x01\x02ÿ", "a\x7f"},
                      "m0",
                      ""},
        BadDictionary{"junkMeanings",
                      "water\r\nstone\r\n",
                      bytes({'n', 0x80, 0x81, 0, 's'}),
                      "w",
                      {"water"},
                      "n€\u0081",
                      ""},
        BadDictionary{"nulCutsMeanings",
                      "water\r\nstone\r\n",
                      std::string("nen\r\n\0sarn", 10),
                      "st",
                      {"stone"},
                      "",
                      "List index out of bounds (1)"},
        BadDictionary{"emptyFiles", "", "", "a", {}, "", ""},
        BadDictionary{"oneLine", "water", "nen", "WAT", {"water"}, "nen", ""},
        BadDictionary{"shortMeanings",
                      "a\r\nb\r\nc\r\n",
                      "m0\r\n",
                      "c",
                      {"c"},
                      "",
                      "List index out of bounds (2)"},
        BadDictionary{"longSingleLine",
                      std::string(10 << 20, 'q'),
                      "long\r\n",
                      "qqq",
                      {QString(1000, 'q') + QChar(0x2026)},  // only what a row can show
                      "long",
                      ""}),
    [](const auto& test) { return test.param.name; });

// The fixture has already written edic.vux, so it must go before a folder can take its name.
// Although idic.vux is intact and water would match, the list stays empty.
TEST_F(BadInputTest, FolderWhereADictionaryFileShouldBe) {
    std::filesystem::remove(dir.path() / "edic.vux");
    std::filesystem::create_directory(dir.path() / "edic.vux");
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setText("w");
    EXPECT_EQ(errors,
              QStringList{"Cannot open file \"" + path("edic.vux") + "\". Is a directory."});
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              QStringList());
}

TEST_F(BadInputTest, HundredsOfMegabytesOfWords) {
    // 3,000,000 lines of 100 bytes: the last one is the only "zz" entry.
    std::string words;
    // 300u << 20 is 314,572,800 bytes, above the 300,000,000 written, so the string fills up
    // without moving to a larger block.
    words.reserve(300u << 20);
    const std::string line = std::string(98, 'a');
    for (int i = 0; i < 2999999; ++i) words += line + "\r\n";
    words += std::string(98, 'z') + "\r\n";
    dir.write("idic.vux", words);
    words.clear();
    words.shrink_to_fit();
    std::string meanings;
    for (int i = 0; i < 2999999; ++i) meanings += "m\r\n";
    meanings += "last\r\n";
    dir.write("edic.vux", meanings);
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setText("ZZ");
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              QStringList{QString(98, 'z')});
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "last");
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setText("a");
    // Counts the rows instead of calling rowsOf, which would build a string for each of the
    // 2,999,999 matches.
    EXPECT_EQ(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")
                  ->model()
                  ->rowCount(),
              2999999);
    EXPECT_EQ(errors, QStringList());
}

struct BadPosition {
    const char* name;
    std::string file;
    QPoint position;
    QString error;
    std::string saved;  // after closing at `position`
};

void PrintTo(const BadPosition& value, std::ostream* out) {
    *out << value.name;
}

class BadPositionTest : public BadInputTest, public testing::WithParamInterface<BadPosition> {};

// A line that is no number in int range gives one box and the position 401, 665 for both
// coordinates: 99999999999 is above 2147483647, and the valid 5 after it is dropped too. $64 and
// 0x20 are hexadecimal, 100 and 32, and closing writes them back in decimal. Lines past the first
// two survive, as keep does.
TEST_P(BadPositionTest, IsReportedAndRewrittenCorrectly) {
    dir.write("pos.qj", GetParam().file);
    start();
    EXPECT_EQ(errors, GetParam().error.isEmpty() ? QStringList() : QStringList{GetParam().error});
    EXPECT_EQ(test_support::mainWindow()->pos(), GetParam().position);
    test_support::mainWindow()->close();
    EXPECT_EQ(dir.read("pos.qj"), GetParam().saved);
}

// Byte 0xFE reads as ş, as in Windows-1254, and the UTF-8 pair C3 B6 comes out as two letters, so
// the bytes are not taken for UTF-8. In binary the leading NUL leaves no line at all, hence index
// 0 out of bounds.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPositionTest,
    testing::Values(
        BadPosition{"huge",
                    "99999999999\r\n5\r\n",
                    {401, 665},
                    "'99999999999' is not a valid integer value.",
                    "401\r\n665\r\n"},
        BadPosition{"negative", "-50\r\n-20\r\nkeep\r\n", {-50, -20}, "", "-50\r\n-20\r\nkeep\r\n"},
        BadPosition{"hex", "$64\r\n0x20\r\n", {100, 32}, "", "100\r\n32\r\n"},
        BadPosition{"junk",
                    bytes({'1', 0xFE, '\r', '\n', '2'}),
                    {401, 665},
                    "'1ş' is not a valid integer value.",
                    "401\r\n665\r\n"},
        BadPosition{"utf8Bytes",
                    bytes({0xC3, 0xB6, '\r', '\n', '5'}),
                    {401, 665},
                    "'Ã¶' is not a valid integer value.",
                    "401\r\n665\r\n"},
        BadPosition{"binary",
                    bytes({0, 1, 2}),
                    {401, 665},
                    "List index out of bounds (0)",
                    "401\r\n665\r\n"}),
    [](const auto& test) { return test.param.name; });

// Positions anywhere in the 32-bit range: a title bar on no screen brings the window back, and
// nothing on the way overflows (the sanitizer build checks).
class ExtremePositionTest : public BadInputTest,
                            public testing::WithParamInterface<std::pair<int, int>> {};

// One coordinate far off is enough to bring the window home. The lookup window is placed from the
// corrected position, 145 right and 27 down of it, not from the one in the file.
TEST_P(ExtremePositionTest, ComesBackOntoThePrimaryScreen) {
    const auto [left, top] = GetParam();
    dir.write("pos.qj", std::to_string(left) + "\r\n" + std::to_string(top) + "\r\n");
    start();
    const QPoint home = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(test_support::mainWindow()->pos(), home);
    EXPECT_EQ(test_support::lookupWindow()->pos(), home + QPoint(145, 27));
}

// The lowest int is spelt -2147483647 - 1, since 2147483648 without its minus sign does not fit an
// int.
INSTANTIATE_TEST_SUITE_P(Table, ExtremePositionTest,
                         testing::Values(std::pair{2147483647, 2147483647},
                                         std::pair{-2147483647 - 1, -2147483647 - 1},
                                         std::pair{2147483647, 0}, std::pair{0, -2147483647 - 1}));

TEST_F(BadInputTest, RunLengthPictureShowsOnlyDefinedPixels) {
    // One run of two pixels, then the end of the picture.
    dir.write("fn0001.bmp", runLengthBitmap(std::string("\x02\0\0\x01", 4)));
    start();
    EXPECT_EQ(errors, QStringList());
    EXPECT_FALSE(
        test_support::control<QLabel>(test_support::mainWindow(), "Image1")->pixmap().isNull());
}

// The 2000 extra lines bring pos.qj to 66,010 bytes, and a save carries them over, so the write
// has to cross the 4096 byte limit. Moving the window gives the save a new position, so an
// untouched old file can be told from a rewritten one.
TEST_F(BadInputTest, SaveFailingHalfWayKeepsTheOldFile) {
    std::string old = "100\r\n200\r\n";
    for (int i = 0; i < 2000; ++i) old += "a line kept from an earlier run\r\n";
    dir.write("pos.qj", old);
    start();
    test_support::mainWindow()->move(300, 400);
    // The temporary file may grow to only 4 KiB: its write stops part way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit drops, so it can be raised again without privileges. With SIGXFSZ
    // ignored, a write past it fails with an error instead of ending the process.
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limited);
    test_support::mainWindow()->close();
    // Lifted before the checks, because the limit holds for the whole process, not just for
    // pos.qj.
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_EQ(errors,
              QStringList{"Cannot create file \"" + path("pos.qj") + "\". File too large."});
    EXPECT_FALSE(test_support::mainWindow()->isVisible());
    EXPECT_EQ(dir.read("pos.qj"), old);
    // The four entries are the picture, the two dictionaries and pos.qj; a fifth would be a
    // temporary file left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
}

}  // namespace
