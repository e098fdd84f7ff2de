#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "tests/dict_tool_fixture.h"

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
