#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "tests/dict_tool_fixture.h"

// marudin-dict export: a pair as the UTF-8 text import takes, and only when import would give
// the same files back.
namespace {

using ExportTest = DictToolTest;

}  // namespace

TEST_F(ExportTest, PrintsEachEntryAndItsMeaningInUtf8) {
    // Line ends of every kind are read as the window reads them; the last may be left out.
    dir.write("idic.vux",
              "water\r\n\xE7"
              "a\xF0\rstone\nb");
    dir.write("edic.vux", "nen\r\n\xDDyi \x80\r\n\r\nx");
    const ProgramRun run = runTool({"export", "en-elv"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "water\tnen\nçağ\tİyi €\nstone\t\nb\tx\n");
    EXPECT_EQ(run.err, "");
    dir.write("eziv.vux", "");
    dir.write("iziv.vux", "");
    EXPECT_EQ(runTool({"export", "elv-en"}).out, "");
}

TEST_F(ExportTest, ImportGivesBackTheSameFiles) {
    // Every byte a meaning can hold (all but NUL, TAB, CR and LF), the Turkish letters, the euro
    // sign and the other bytes from 0x80 to 0x9F, the five the code page leaves undefined among
    // them, and entries equal but for case.
    std::string everyByte;
    for (int b = 1; b < 256; ++b) {
        if (b != '\t' && b != '\r' && b != '\n') everyByte.push_back(static_cast<char>(b));
    }
    std::string upperHalf;
    for (int b = 0x80; b < 0x100; ++b) upperHalf.push_back(static_cast<char>(b));
    const std::string words = TempDir::crlfLines(
        {"\xF0\xFE\xDD\xFD\xF6\xFC\xE7", "\xD0\xDE\xDDI\xD6\xDC\xC7", "Moon", "moon", "\x80 euro",
         "\x81\x8D\x8E\x8F\x90\x9D\x9E", upperHalf, "spaced  within"});
    const std::string meanings = TempDir::crlfLines(
        {everyByte, "ğ ş İ ı ö ü ç", "", "Isil", "\x80\x85\x99\x9F", "x", "y", "\"quoted\" \\"});
    std::filesystem::create_directory(dir.path() / "copy");
    for (const char* direction : {"en-elv", "elv-en"}) {
        SCOPED_TRACE(direction);
        const bool english = std::string(direction) == "en-elv";
        dir.write(english ? "idic.vux" : "eziv.vux", words);
        dir.write(english ? "edic.vux" : "iziv.vux", meanings);
        const ProgramRun exported = runTool({"export", direction});
        ASSERT_EQ(exported.status, 0) << exported.err;
        const ProgramRun imported =
            runTool({"import", "--dir", "copy", direction, "-"}, exported.out);
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(dir.read(english ? "copy/idic.vux" : "copy/eziv.vux"), words);
        EXPECT_EQ(dir.read(english ? "copy/edic.vux" : "copy/iziv.vux"), meanings);
    }
}

// Pairs whose text import could not turn back into the same files: nothing is printed.
struct Unfaithful {
    const char* name;
    std::string words;
    std::string meanings;
    std::string message;
};

void PrintTo(const Unfaithful& value, std::ostream* out) {
    *out << value.name;
}

class UnfaithfulExportTest : public DictToolTest, public testing::WithParamInterface<Unfaithful> {};

TEST_P(UnfaithfulExportTest, FailsNamingTheLine) {
    dir.write("idic.vux", GetParam().words);
    dir.write("edic.vux", GetParam().meanings);
    expectFailure({"export", "en-elv"}, "", GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnfaithfulExportTest,
    testing::Values(
        Unfaithful{"tabInAnEntry", "a\r\nb\tc\r\n", "x\r\ny\r\n",
                   "idic.vux:2: The entry holds a TAB, which would split the exported line there."},
        Unfaithful{"tabInAMeaning", "a\r\nb\r\n", "x\r\ny\tz\r\n",
                   "edic.vux:2: The meaning holds a TAB, which would split the exported line "
                   "there."},
        Unfaithful{"fewerMeanings", "a\r\nb\r\nc\r\n", "x\r\n",
                   "idic.vux:2: The entry has no meaning: edic.vux ends after line 1."},
        Unfaithful{"noMeaningsAtAll", "a\r\n", "",
                   "idic.vux:1: The entry has no meaning: edic.vux has no lines."},
        Unfaithful{"moreMeanings", "a\r\nb\r\n", "x\r\ny\r\nz\r\n",
                   "edic.vux:3: The meaning has no entry: idic.vux ends after line 2."},
        Unfaithful{"emptyEntry", "a\r\n\r\nc\r\n", "x\r\ny\r\nz\r\n",
                   "idic.vux:2: The entry is empty, and import takes no empty entry."},
        Unfaithful{"nulInTheWords", std::string("a\r\nb\0c\r\n", 7), "x\r\ny\r\n",
                   "idic.vux:2: A NUL byte ends the text here, so what follows it would be lost."},
        // Right after a line end, the NUL starts a line of its own.
        Unfaithful{"nulInTheMeanings", "a\r\n", std::string("x\r\n\0y\r\n", 6),
                   "edic.vux:2: A NUL byte ends the text here, so what follows it would be lost."}),
    [](const auto& test) { return test.param.name; });

TEST_F(ExportTest, AMissingFileIsNamedByItsFullPath) {
    dir.write("idic.vux", "a\r\n");
    expectFailure({"export", "en-elv"}, "",
                  "Cannot open file \"" + fullName("edic.vux") + "\". " +
                      platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile)));
}
