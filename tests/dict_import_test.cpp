#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <span>
#include <string>

#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "test_support/expect_failure.h"
#include "tests/dict_tool_fixture.h"
#include "tool/tsv_import.h"

// marudin-dict import: UTF-8 text of `entry<TAB>meaning` lines into a pair of Windows-1254
// files, both or neither.
namespace {

using ImportTest = DictToolTest;

}  // namespace

TEST_F(ImportTest, WritesBothFilesInWindows1254WithCrLf) {
    // A byte order mark, CR LF and LF line ends, and a last line without one.
    const ProgramRun run =
        runTool({"import", "en-elv", "-"}, "\xEF\xBB\xBFhello\tsuilad\r\nçağ\tİyi €\nmoon\tIsil");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.read("idic.vux"),
              "hello\r\n\xE7"
              "a\xF0\r\nmoon\r\n");
    EXPECT_EQ(dir.read("edic.vux"), "suilad\r\n\xDDyi \x80\r\nIsil\r\n");

    dir.write("words.tsv", "mellon\tfriend\nİ ı\t\n");  // an empty meaning is a meaning
    EXPECT_EQ(runTool({"import", "elv-en", "words.tsv"}).status, 0);
    EXPECT_EQ(dir.read("eziv.vux"), "mellon\r\n\xDD \xFD\r\n");
    EXPECT_EQ(dir.read("iziv.vux"), "friend\r\n\r\n");
}

TEST_F(ImportTest, EmptyTextGivesEmptyFiles) {
    for (const std::string text : {"", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(runTool({"import", "--force", "en-elv", "-"}, text).status, 0);
        EXPECT_EQ(dir.read("idic.vux"), "");
        EXPECT_EQ(dir.read("edic.vux"), "");
    }
}

TEST_F(ImportTest, ReplacesFilesOnlyWithForce) {
    dir.write("edic.vux", "old\r\n");
    expectFailure({"import", "en-elv", "-"}, "a\tb\n",
                  "Cannot create file \"" + fullName("edic.vux") +
                      "\". It exists already, and only --force replaces it.");
    EXPECT_FALSE(exists("idic.vux"));
    EXPECT_EQ(dir.read("edic.vux"), "old\r\n");

    EXPECT_EQ(runTool({"--force", "import", "en-elv", "-"}, "a\tb\n").status, 0);
    EXPECT_EQ(dir.read("idic.vux"), "a\r\n");
    EXPECT_EQ(dir.read("edic.vux"), "b\r\n");
}

TEST_F(ImportTest, FailuresNameTheFileAsGiven) {
    std::filesystem::create_directory(dir.path() / "lists");
    dir.write("lists/words.tsv", "a\tb\nc\td\te\n");
    expectFailure({"import", "en-elv", "lists/words.tsv"}, "",
                  "lists/words.tsv:2:4: A second TAB: a line holds an entry, one TAB and its "
                  "meaning.");
    expectFailure({"import", "en-elv", "missing.tsv"}, "",
                  "Cannot open file \"" + fullName("missing.tsv") + "\". " +
                      platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile)));
    expectFailure({"import", "--dir", "nowhere", "en-elv", "-"}, "a\tb\n",
                  "Cannot open file \"" + fullName("nowhere") + "\". " +
                      platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile)));
    EXPECT_FALSE(exists("idic.vux"));
    EXPECT_FALSE(exists("edic.vux"));
}

TEST_F(ImportTest, NamesInTurkishReachTheProgramAsUtf8) {
    // On Windows the name goes through the UTF-16 command line, whatever the code page.
    std::filesystem::create_directory(dir.path() / std::filesystem::path(u8"sözlük"));
    TempDir::writeFile(dir.path() / std::filesystem::path(u8"sözlük/çağ.tsv"), "dağ\tmount\n");
    EXPECT_EQ(runTool({"import", "--dir", "sözlük", "en-elv", "sözlük/çağ.tsv"}).status, 0);
    EXPECT_EQ(TempDir::readFile(dir.path() / std::filesystem::path(u8"sözlük/idic.vux")),
              "da\xF0\r\n");
    TempDir::writeFile(dir.path() / std::filesystem::path(u8"sözlük/çağ.tsv"), "Ω\tx\n");
    expectFailure({"import", "en-elv", "sözlük/çağ.tsv"}, "",
                  "sözlük/çağ.tsv:1:1: 'Ω' (U+03A9) has no Windows-1254 form.");
}

// Text that the pair could not hold as it is: refused with the line and the column, counted in
// characters, and nothing written.
struct RefusedText {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const RefusedText& value, std::ostream* out) {
    *out << value.name;
}

class RefusedTextTest : public DictToolTest, public testing::WithParamInterface<RefusedText> {};

TEST_P(RefusedTextTest, NamesTheLineAndColumnAndWritesNothing) {
    expectFailure({"import", "en-elv", "-"}, GetParam().text,
                  "(standard input):" + GetParam().message);
    EXPECT_FALSE(exists("idic.vux"));
    EXPECT_FALSE(exists("edic.vux"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedTextTest,
    testing::Values(
        RefusedText{"lackingCharacter", "a\tb\nc\tdΩ\n",
                    "2:4: 'Ω' (U+03A9) has no Windows-1254 form."},
        // ğ ü ş € each count once, however many bytes they take.
        RefusedText{"columnInCharacters", "ğüş€x Ω\tm\n",
                    "1:7: 'Ω' (U+03A9) has no Windows-1254 form."},
        RefusedText{"outsideTheBasicPlane", "a\t\xF0\x9F\x8C\x9F\n",
                    "1:3: '\xF0\x9F\x8C\x9F' (U+1F31F) has no Windows-1254 form."},
        RefusedText{"windows1254Bytes", "a\xFE\tb\n", "1:2: The text is not valid UTF-8."},
        RefusedText{"cutShort", "ab\t\xC3", "1:4: The text is not valid UTF-8."},
        RefusedText{"overlong", "a\tb\n\xC0\xAF\tc\n", "2:1: The text is not valid UTF-8."},
        RefusedText{"noTab", "a\tb\nentry only\n",
                    "2:11: No TAB between the entry and its meaning."},
        RefusedText{"emptyLine", "a\tb\n\nc\td\n",
                    "2:1: No TAB between the entry and its meaning."},
        RefusedText{"noTabInTheLastLine", "a\tb\nc",
                    "2:2: No TAB between the entry and its meaning."},
        RefusedText{"secondTab", "a\tb\tc\n",
                    "1:4: A second TAB: a line holds an entry, one TAB and its meaning."},
        RefusedText{"emptyEntry", "\tmeaning\n", "1:1: The entry is empty."},
        RefusedText{"nul", std::string("a\0b\tc\n", 6),
                    "1:2: A NUL, which would end the text of the dictionary file there."},
        RefusedText{"loneCr", "a\tb\rc\td\n",
                    "1:4: A CR without an LF after it, which would end the line there."},
        RefusedText{"crAtTheEnd", "a\tb\r",
                    "1:4: A CR without an LF after it, which would end the line there."},
        RefusedText{"crBeforeCrLf", "a\tb\r\r\n",
                    "1:4: A CR without an LF after it, which would end the line there."},
        // The byte order mark is no character of the first line.
        RefusedText{"afterTheByteOrderMark", "\xEF\xBB\xBFΩ\tb\n",
                    "1:1: 'Ω' (U+03A9) has no Windows-1254 form."}),
    [](const auto& test) { return test.param.name; });

namespace {

// The pair `text` makes when taken in the given pieces, or the failure's message, as one text.
std::string importInPieces(std::string_view text, std::span<const size_t> cuts,
                           std::uint64_t maxFileBytes) {
    try {
        tool::TsvImporter importer("t.tsv", 0, maxFileBytes);
        size_t from = 0;
        for (const size_t cut : cuts) {
            importer.take(text.substr(from, cut - from));
            from = cut;
        }
        importer.take(text.substr(from));
        const tool::PairBytes pair = importer.finish();
        return "words " + pair.words + "|meanings " + pair.meanings;
    } catch (const platform::Exception& failure) {
        return failure.message();
    }
}

}  // namespace

// A stream is converted as it comes, in pieces cut anywhere: inside a character, between a CR and
// its LF, inside the byte order mark. Every cut, and byte by byte, gives what the whole text does.
TEST(TsvPiecesTest, PiecesCutAnywhereGiveWhatTheWholeTextGives) {
    const std::string texts[] = {
        "\xEF\xBB\xBFhello\tsuilad\r\nçağ\tİyi €\nmoon\tIsil",
        "a\tb\r\nc\td\r\n",
        "ğüş€x Ω\tm\n",
        "a\tb\r",
        "a\tb\rc\td\n",
        "ab\t\xC3",
        "a\t\xF0\x9F\x8C\x9F\n",
        "\xEF\xBB",
        "\xEF\xBB\xBF",
        std::string("a\0b\tc\n", 6),
        "a\tb\nc",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto whole = importInPieces(text, {}, platform::kMaxTextBytes);
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            const size_t cuts[] = {cut};
            EXPECT_EQ(importInPieces(text, cuts, platform::kMaxTextBytes), whole) << cut;
        }
        std::vector<size_t> everyByte;
        for (size_t cut = 1; cut < text.size(); ++cut) everyByte.push_back(cut);
        EXPECT_EQ(importInPieces(text, everyByte, platform::kMaxTextBytes), whole);
    }
    // And what the whole text gives is what importTsv gives.
    const std::string text = "\xEF\xBB\xBF\xC3\xA7\tb\r\n";
    const tool::PairBytes pair = tool::importTsv(text, "t.tsv");
    EXPECT_EQ(importInPieces(text, {}, platform::kMaxTextBytes),
              "words " + pair.words + "|meanings " + pair.meanings);
}

// Either file growing past the most a dictionary file holds stops the import there, on the line
// that passed it, even inside a line that never ends.
TEST(TsvPiecesTest, AFileGrowingPastTheLimitStopsTheImport) {
    struct Case {
        const char* text;
        const char* message;  // empty: the pair is made
    };
    const Case cases[] = {
        {"abcd\tefgh\n", ""},  // 6 bytes each, CR LF included: at the limit
        {"abcde\tb\n",
         "t.tsv:1: The word file would hold more than 6 bytes, the most a "
         "dictionary file may hold"},
        {"a\tb\nc\td\ne\tf\n",
         "t.tsv:3: The word file would hold more than 6 bytes, the most a "
         "dictionary file may hold"},
        {"a\tbcdefgh",
         "t.tsv:1: The meaning file would hold more than 6 bytes, the most a "
         "dictionary file may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string made = importInPieces(c.text, {}, 6);
        if (*c.message == '\0') {
            EXPECT_TRUE(made.starts_with("words ")) << made;
        } else {
            EXPECT_EQ(made, c.message);
        }
    }
    // Pieces of a line that never ends stop it once they pass the limit, not at its end.
    tool::TsvImporter importer("(standard input)", 0, 6);
    importer.take("a\tbcd");
    EXPECT_FAILURE(importer.take("efgh"), platform::ELineError,
                   "(standard input):1: The meaning file would hold more than 6 bytes, the most "
                   "a dictionary file may hold");
}

#if !defined(_WIN32)
// Streams are read a piece at a time, however they are named: standard input, /dev/stdin, a
// pipe, a named pipe. An endless stream of what no pair holds stops at once.
TEST_F(ImportTest, StreamsAreReadAsTheyComeHoweverTheyAreNamed) {
    dir.write("input.tsv", "friend\tmellon\nstar\têl\n");
    ASSERT_EQ(::mkfifo(dir.file("words.fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* prefix;
        const char* streams;
    };
    const Case cases[] = {
        {"dash", {"-"}, "", "<input.tsv >stdout.txt"},
        {"devStdinFromAPipe", {"/dev/stdin"}, "cat input.tsv |", ">stdout.txt"},
        {"devStdinFromAFile", {"/dev/stdin"}, "", "<input.tsv >stdout.txt"},
        {"namedPipe", {"words.fifo"}, "(cat input.tsv >words.fifo &);", "</dev/null >stdout.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{"import", "--force", "en-elv"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run =
            runProgramWith(MARUDIN_DICT, arguments, c.streams, dir.path(), c.prefix);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(dir.read("idic.vux"), "friend\r\nstar\r\n");
        EXPECT_EQ(dir.read("edic.vux"), "mellon\r\n\xEAl\r\n");
        std::filesystem::remove(dir.path() / "idic.vux");
        std::filesystem::remove(dir.path() / "edic.vux");
    }
    const auto started = std::chrono::steady_clock::now();
    ProgramRun run = runProgramWith(MARUDIN_DICT, {"import", "en-elv", "-"},
                                    "</dev/zero >stdout.txt", dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "marudin-dict: (standard input):1:1: A NUL, which would end the text of "
              "the dictionary file there.\n");
    run = runProgramWith(MARUDIN_DICT, {"import", "en-elv", "/dev/zero"}, "</dev/null >stdout.txt",
                         dir.path());
    EXPECT_EQ(run.err,
              "marudin-dict: /dev/zero:1:1: A NUL, which would end the text of the "
              "dictionary file there.\n");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // A folder is still no text.
    std::filesystem::create_directory(dir.path() / "lists");
    expectFailure({"import", "en-elv", "lists"}, "",
                  "Cannot open file \"" + fullName("lists") + "\". " +
                      platform::shownText(platform::systemReason(EISDIR)));
    EXPECT_FALSE(exists("idic.vux"));
}
#endif

// A file larger than any text a pair could be made from (six times the most a dictionary file
// holds, and a byte order mark) is refused before anything is read.
TEST_F(ImportTest, AFileTooLargeForAnyPairIsRefusedAtOnce) {
    dir.write("huge.tsv", "friend\tmellon\n");
    if (!TempDir::grow(dir.path() / "huge.tsv", tool::kMaxTsvBytes + 1)) {
        GTEST_SKIP() << "the file system takes no file this large";
    }
    const auto started = std::chrono::steady_clock::now();
    expectFailure({"import", "en-elv", "huge.tsv"}, "",
                  "Cannot open file \"" + fullName("huge.tsv") +
                      "\". It holds more than 25769803773 bytes, more than any text a pair of "
                      "dictionary files can be made from.");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_FALSE(exists("idic.vux"));
}
