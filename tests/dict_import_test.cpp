#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "platform/text/cp1254.h"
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
    EXPECT_EQ(run.err, lackingOtherDirection(true));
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
    std::string advice = "";  // a last line, after the message's
};

void PrintTo(const RefusedText& value, std::ostream* out) {
    *out << value.name;
}

const std::string kWindows1254Advice =
    "(standard input): The text is not UTF-8, but reads as Windows-1254: --from windows-1254 "
    "imports it as that.";

class RefusedTextTest : public DictToolTest, public testing::WithParamInterface<RefusedText> {};

TEST_P(RefusedTextTest, NamesTheLineAndColumnAndWritesNothing) {
    expectFailure({"import", "en-elv", "-"}, GetParam().text,
                  "(standard input):" + GetParam().message +
                      (GetParam().advice.empty() ? "" : "\nmarudin-dict: " + GetParam().advice));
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
        // Bytes that make Windows-1254 text name the option that reads them as that.
        RefusedText{"windows1254Bytes", "a\xFE\tb\n", "1:2: The text is not valid UTF-8.",
                    kWindows1254Advice},
        RefusedText{"cutShort", "ab\t\xC3", "1:4: The text is not valid UTF-8.",
                    kWindows1254Advice},
        RefusedText{"overlong", "a\tb\n\xC0\xAF\tc\n", "2:1: The text is not valid UTF-8.",
                    kWindows1254Advice},
        // A byte Windows-1254 leaves undefined makes no Windows-1254 text.
        RefusedText{"neitherUtf8NorWindows1254", "a\x81\xFE\tb\n",
                    "1:2: The text is not valid UTF-8."},
        RefusedText{"spacesOnly", "   \tb\n", "1:4: The entry is nothing but spaces."},
        // UTF-16: a second half of a pair alone, and half a unit at the end.
        RefusedText{"badUtf16",
                    std::string("\xFF\xFE"
                                "a\0\t\0\x00\xDC\n\0",
                                10),
                    "1:3: The text is not valid UTF-16."},
        RefusedText{"halfAUtf16Unit", std::string("\xFE\xFF\0a\0\t\0b\0", 9),
                    "1:4: The text is not valid UTF-16."},
        RefusedText{"noTab", "a\tb\nentry only\n",
                    "2:11: No TAB between the entry and its meaning."},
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
        // UTF-16 both ways, with a pair of units and half a unit at the end.
        std::string("\xFF\xFE"
                    "a\0\t\0\x3D\xD8\x1F\xDF\n\0",
                    12),
        std::string("\xFE\xFF\0a\0\t\0\xE7\0\r\0\n\0", 13),
        "\xFF",
        "\n\na\tb\n\n",
        " a \t b \n",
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
        EXPECT_EQ(run.err, lackingOtherDirection(true));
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

// Every line that cannot be taken is named, the first 20 of them, before the import refuses.
TEST_F(ImportTest, EveryBadLineIsNamedBeforeTheRefusal) {
    std::string text = "ok\tfine\nΩ\tx\nno tab\n\tempty\na\tb\tc\n";
    for (int i = 0; i < 20; ++i) text += "x" + std::to_string(i) + "\n";
    text += "last\tgood\n";
    const ProgramRun run = runTool({"import", "en-elv", "-"}, text);
    EXPECT_EQ(run.status, 2);
    std::string expected =
        "marudin-dict: (standard input):2:1: 'Ω' (U+03A9) has no Windows-1254 form.\n"
        "marudin-dict: (standard input):3:7: No TAB between the entry and its meaning.\n"
        "marudin-dict: (standard input):4:1: The entry is empty.\n"
        "marudin-dict: (standard input):5:4: A second TAB: a line holds an entry, one TAB and "
        "its meaning.\n";
    for (int i = 0; i < 16; ++i) {
        expected += "marudin-dict: (standard input):" + std::to_string(6 + i) + ":" +
                    std::to_string(i < 10 ? 3 : 4) +
                    ": No TAB between the entry and its meaning.\n";
    }
    expected += "marudin-dict: … and 4 more\n";
    EXPECT_EQ(run.err, expected);
    EXPECT_FALSE(exists("idic.vux"));

    // A NUL still stops the reading at once, after what was found before it.
    expectFailure({"import", "en-elv", "-"}, std::string("Ω\tx\na\tb\0c\n", 11),
                  "(standard input):1:1: 'Ω' (U+03A9) has no Windows-1254 form.\n"
                  "marudin-dict: (standard input):2:4: A NUL, which would end the text of the "
                  "dictionary file there.");
}

TEST_F(ImportTest, ReplaceSubstitutesWhatWindows1254Lacks) {
    const ProgramRun run =
        runTool({"import", "--replace", "en-elv", "-"},
                "Bucureș ți\tţară\nə\tʃˈaːp\nok\tfine\nŋoldo\tΩ\nÐý\tx\nŽ\t‐\nā\tb\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "marudin-dict: (standard input): 15 characters that Windows-1254 lacks replaced, on "
              "6 lines:\n"
              "marudin-dict: (standard input):1:7: 'ș' (U+0219) as 'ş'\n"
              "marudin-dict: (standard input):2:1: 'ə' (U+0259) as 'e'\n"
              "marudin-dict: (standard input):4:1: 'ŋ' (U+014B) as 'n'\n"
              "marudin-dict: (standard input):5:1: 'Ð' (U+00D0) as 'D'\n"
              "marudin-dict: (standard input):6:1: 'Ž' (U+017D) as 'Z'\n"
              "marudin-dict: … and 1 more line\n" +
                  lackingOtherDirection(true));
    EXPECT_EQ(dir.read("idic.vux"), "Bucure\xFE ti\r\ne\r\nok\r\nnoldo\r\nDy\r\nZ\r\na\r\n");
    EXPECT_EQ(dir.read("edic.vux"), "tara\r\ns'a:p\r\nfine\r\n?\r\nx\r\n-\r\nb\r\n");
}

// Every substitute is a character the files can hold, and one Windows-1254 has is never
// replaced.
TEST(SubstituteTest, EverySubstituteIsAWindows1254Character) {
    for (char32_t c = 0x80; c < 0x3000; ++c) {
        const char32_t to = tool::substituteFor(c);
        EXPECT_TRUE(platform::cp1254::fromUnicode(to).has_value())
            << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(tool::substituteFor(0x0219), U'ş');
    EXPECT_EQ(tool::substituteFor(0x0163), U't');
    EXPECT_EQ(tool::substituteFor(0x02D0), U':');
    EXPECT_EQ(tool::substituteFor(0x03A9), U'?');
}

TEST_F(ImportTest, Utf16IsReadByItsByteOrderMark) {
    // "çağ<TAB>dağ €<CR><LF>" in each byte order, and a character outside the basic plane.
    const std::u16string text = u"çağ\tdağ €\r\nx\ty";
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little);
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (const char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            bytes += little ? std::string{low, high} : std::string{high, low};
        }
        EXPECT_EQ(runTool({"import", "--force", "en-elv", "-"}, bytes).status, 0);
        EXPECT_EQ(dir.read("idic.vux"),
                  "\xE7"
                  "a\xF0\r\nx\r\n");
        EXPECT_EQ(dir.read("edic.vux"), "da\xF0 \x80\r\ny\r\n");
    }
    expectFailure({"import", "--force", "en-elv", "-"},
                  std::string("\xFF\xFE"
                              "a\0\t\0\x3C\xD8\x1F\xDF",
                              10),
                  "(standard input):1:3: '\xF0\x9F\x8C\x9F' (U+1F31F) has no Windows-1254 form.");
}

TEST_F(ImportTest, FromWindows1254TakesTheBytesAsTheyAre) {
    dir.write("old.tsv",
              "\xE7"
              "a\xF0\tda\xF0 \x80\r\n\xFE\x81\tx\n");
    ProgramRun run = runTool({"import", "--from", "windows-1254", "en-elv", "old.tsv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("idic.vux"),
              "\xE7"
              "a\xF0\r\n\xFE\x81\r\n");
    EXPECT_EQ(dir.read("edic.vux"), "da\xF0 \x80\r\nx\r\n");
    run = runTool({"import", "--force", "--from=utf-8", "en-elv", "old.tsv"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "marudin-dict: old.tsv:1:1: The text is not valid UTF-8.\n"
              "marudin-dict: old.tsv:2:1: The text is not valid UTF-8.\n");
}

// Empty lines are passed over, told of where entries follow them; the lines that later
// messages name are still the text's own.
TEST_F(ImportTest, EmptyLinesAreSkipped) {
    const ProgramRun run = runTool({"import", "en-elv", "-"}, "\r\na\tx\n\n\nb\ty\nA\tz\n\n\r\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "marudin-dict: (standard input):1: empty line skipped\n"
              "marudin-dict: (standard input):3: empty line skipped\n"
              "marudin-dict: (standard input):4: empty line skipped\n"
              "marudin-dict: (standard input): 1 entry repeats an earlier one, case aside, whose "
              "meaning the window shows for both (--merge joins them):\n"
              "marudin-dict: (standard input):6: \"A\" repeats \"a\", line 2\n" +
                  lackingOtherDirection(true));
    EXPECT_EQ(dir.read("idic.vux"), "a\r\nb\r\nA\r\n");
    EXPECT_EQ(dir.read("edic.vux"), "x\r\ny\r\nz\r\n");
}

TEST_F(ImportTest, SpacesAroundEntriesAndMeaningsAreTrimmed) {
    const ProgramRun run =
        runTool({"import", "en-elv", "-"}, "a\tx\n  mellon \t friend  \nstar\têl; elen \n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "marudin-dict: (standard input): spaces around the entry or the meaning trimmed on "
              "2 lines, the first line 2\n" +
                  lackingOtherDirection(true));
    EXPECT_EQ(dir.read("idic.vux"), "a\r\nmellon\r\nstar\r\n");
    EXPECT_EQ(dir.read("edic.vux"), "x\r\nfriend\r\n\xEAl; elen\r\n");
}

TEST_F(ImportTest, MergeJoinsTheMeaningsOfRepeatedEntries) {
    const std::string text = "star\têl\nmoon\tithil\nStar\telen\nSTAR\t\nstar\tgil\n";
    ProgramRun run = runTool({"import", "en-elv", "-"}, text);
    EXPECT_EQ(run.err,
              "marudin-dict: (standard input): 3 entries repeat an earlier one, case aside, whose "
              "meaning the window shows for both (--merge joins them):\n"
              "marudin-dict: (standard input):3: \"Star\" repeats \"star\", line 1\n"
              "marudin-dict: (standard input):4: \"STAR\" repeats \"star\", line 1\n"
              "marudin-dict: (standard input):5: \"star\" repeats \"star\", line 1\n" +
                  lackingOtherDirection(true));
    run = runTool({"import", "--force", "--merge", "en-elv", "-"}, text);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "marudin-dict: (standard input): 3 repeated entries merged into the first of each, "
              "the meanings joined with \"; \"\n" +
                  lackingOtherDirection(true));
    EXPECT_EQ(dir.read("idic.vux"), "star\r\nmoon\r\n");
    EXPECT_EQ(dir.read("edic.vux"), "\xEAl; elen; gil\r\nithil\r\n");
    // Turkish case: İ and I are both i, and ı is another letter.
    run = runTool({"import", "--force", "--merge", "en-elv", "-"}, "İz\ta\niz\tb\nIZ\tc\nız\td\n");
    EXPECT_EQ(dir.read("idic.vux"), "\xDDz\r\n\xFDz\r\n");
    EXPECT_EQ(dir.read("edic.vux"), "a; b; c\r\nd\r\n");
}

// An entry typed in full shows the first result's meaning: --words-first puts each entry
// before the longer ones that begin with it, and leaves the rest in the file's order.
struct WordsFirstCase {
    const char* name;
    std::vector<std::string> entries;
    std::vector<std::string> arranged;
};

void PrintTo(const WordsFirstCase& value, std::ostream* out) {
    *out << value.name;
}

class WordsFirstTest : public DictToolTest, public testing::WithParamInterface<WordsFirstCase> {};

TEST_P(WordsFirstTest, PutsEachEntryBeforeTheLongerOnes) {
    std::string text;
    std::string expected;
    for (const std::string& entry : GetParam().entries) text += entry + "\tm " + entry + "\n";
    for (const std::string& entry : GetParam().arranged) expected += entry + "\tm " + entry + "\n";
    ASSERT_EQ(runTool({"import", "--words-first", "en-elv", "-"}, text).status, 0);
    EXPECT_EQ(runTool({"export", "en-elv"}).out, expected);
    EXPECT_EQ(runTool({"check", "en-elv"}).out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, WordsFirstTest,
    testing::Values(WordsFirstCase{"inOrderAlready",
                                   {"b", "mellon", "mellon nín", "a"},
                                   {"b", "mellon", "mellon nín", "a"}},
                    WordsFirstCase{"oneMoved",
                                   {"x", "mellon nín", "y", "mellon", "z"},
                                   {"x", "mellon", "mellon nín", "y", "z"}},
                    WordsFirstCase{"aChain", {"abc", "q", "ab", "a"}, {"a", "ab", "abc", "q"}},
                    WordsFirstCase{"caseAside", {"Mellon nín", "MELLON"}, {"MELLON", "Mellon nín"}},
                    WordsFirstCase{"twoBranches", {"ac", "ab", "b", "a"}, {"a", "ac", "ab", "b"}},
                    WordsFirstCase{
                        "notAPrefix", {"mellyn", "mellon", "mel"}, {"mel", "mellyn", "mellon"}}),
    [](const auto& test) { return test.param.name; });

TEST_F(ImportTest, HiddenEntriesAreToldOf) {
    const ProgramRun run =
        runTool({"import", "en-elv", "-"}, "mellon nín\tmy friend\nmellon\tfriend\nmel\tx\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "marudin-dict: (standard input): 2 entries, typed in full, show the meaning of a "
              "longer entry listed before them (--words-first puts them first):\n"
              "marudin-dict: (standard input):2: typing \"mellon\" in full shows the meaning of "
              "\"mellon nín\", line 1\n"
              "marudin-dict: (standard input):3: typing \"mel\" in full shows the meaning of "
              "\"mellon nín\", line 1\n" +
                  lackingOtherDirection(true));
    const ProgramRun fixed = runTool({"import", "--force", "--words-first", "en-elv", "-"},
                                     "mellon nín\tmy friend\nmellon\tfriend\nmel\tx\n");
    EXPECT_EQ(fixed.err,
              "marudin-dict: (standard input): 2 entries put before the longer entries that begin "
              "with them\n" +
                  lackingOtherDirection(true));
    EXPECT_EQ(dir.read("idic.vux"), "mel\r\nmellon\r\nmellon n\xEDn\r\n");
}

// Import into a folder that lacks the picture or the other direction names what it lacks and
// the init command, with the folder it was given; a complete folder gets no word.
TEST_F(ImportTest, AnIncompleteFolderIsToldOfInit) {
    std::filesystem::create_directory(dir.path() / "my words");
    dir.write("my words/eziv.vux", "");
    ProgramRun run = runTool({"import", "--dir", "my words", "en-elv", "-"}, "a\tb\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, lacking("iziv.vux and fn0001.bmp", " 'my words'"));
    dir.write("my words/iziv.vux", "");
    dir.write("my words/fn0001.bmp", "");
    run = runTool({"import", "--force", "--dir", "my words", "en-elv", "-"}, "a\tb\n");
    EXPECT_EQ(run.err, "");
}
