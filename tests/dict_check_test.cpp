#include <gtest/gtest.h>

#include <string>

#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "tests/dict_tool_fixture.h"

// marudin-dict check: what in a pair the window shows otherwise than the files hold it, a line a
// finding.
namespace {

using CheckTest = DictToolTest;

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace

TEST_F(CheckTest, ACleanPairHasNothingToReport) {
    // Windows-1254 letters that happen to stand beside bytes from 0x80 up are no UTF-8; a line
    // of 1,000 bytes fits a row.
    dir.write("idic.vux", TempDir::crlfLines({"\xE7"
                                              "ay",
                                              "\xFE\x80\xF0", std::string(1000, 'y')}));
    dir.write("edic.vux", TempDir::crlfLines({"tea", "caf\xC3\xA9 \xFE", ""}));
    const ProgramRun run = runTool({"check", "en-elv"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST_F(CheckTest, ReportsEveryFindingWithItsLine) {
    dir.write("idic.vux",
              TempDir::crlfLines({"Moon", "da\xC4\x9F", "moon", "", "Moon", std::string(1001, 'x'),
                                  std::string(1000, 'y'), std::string(1000, 'Y'), "star", "STAR",
                                  "sun", "Sun"}) +
                  std::string("\0tail", 5));
    dir.write("edic.vux",
              TempDir::crlfLines({"Isil", "x", "ithil", "Isil again", "m", "m",
                                  "a" + repeated("ğ", 40), "caf\xC3\xA9", std::string(1200, 'm')}));
    const ProgramRun run = runTool({"check", "en-elv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "edic.vux: 9 lines, fewer than the 12 entries of idic.vux\n"
              "idic.vux:2: UTF-8 text, shown garbled: \"daÄŸ\" for \"dağ\"\n"
              "idic.vux:3: \"moon\" comes first at line 1 as \"Moon\", so its meaning, line 3 of "
              "edic.vux, is never shown\n"
              "idic.vux:4: an empty entry, which no search finds\n"
              "idic.vux:5: \"Moon\" comes first at line 1, so its meaning, line 5 of edic.vux, is "
              "never shown\n"
              "idic.vux:6: 1001 bytes: a window row shows only the first 1000\n"
              // Quoted lines are cut short.
              "idic.vux:8: \"" +
                  std::string(60, 'Y') + "…\" comes first at line 7 as \"" + std::string(60, 'y') +
                  "…\", so its meaning, line 8 of edic.vux, is never shown\n"
                  // STAR's own line has no meaning to lose; sun's and Sun's lookups fail.
                  "idic.vux:11: \"sun\" has no meaning: edic.vux ends after line 9\n"
                  "idic.vux:12: \"Sun\" has no meaning: edic.vux ends after line 9\n"
                  "idic.vux:13: a NUL byte ends the text: the 5 bytes from it on are never read\n"
                  // Cut short too, and not in the middle of a character.
                  "edic.vux:7: UTF-8 text, shown garbled: \"a" +
                  repeated("ÄŸ", 29) + "…\" for \"a" + repeated("ğ", 29) +
                  "…\"\n"
                  "edic.vux:8: UTF-8 text, shown garbled: \"cafÃ©\" for \"café\"\n"
                  "edic.vux:9: 1200 bytes: a window row shows only the first 1000\n");
}

TEST_F(CheckTest, MeaningsPastTheLastEntryAreNamed) {
    dir.write("idic.vux", "a\r\nb\r\n");
    dir.write("edic.vux", "x\r\ny\r\nz\r\n");
    ProgramRun run = runTool({"check", "en-elv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "edic.vux: 3 lines, more than the 2 entries of idic.vux: line 3 is never "
              "shown\n");
    dir.write("edic.vux", "x\r\ny\r\nz\r\nw");
    run = runTool({"check", "en-elv"});
    EXPECT_EQ(run.out,
              "edic.vux: 4 lines, more than the 2 entries of idic.vux: lines 3 to 4 are "
              "never shown\n");
}

TEST_F(CheckTest, WithoutADirectionChecksBothInTurn) {
    dir.write("idic.vux", "a\r\nA\r\n");
    dir.write("edic.vux", "x\r\ny\r\n");
    dir.write("eziv.vux", "b\r\n");
    dir.write("iziv.vux", "");
    const std::string english =
        "idic.vux:2: \"A\" comes first at line 1 as \"a\", so its meaning, line 2 of edic.vux, is "
        "never shown\n";
    ProgramRun run = runTool({"check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, english +
                           "iziv.vux: 0 lines, fewer than the 1 entry of eziv.vux\n"
                           "eziv.vux:1: \"b\" has no meaning: iziv.vux has no lines\n");

    // What was found before a file that cannot be read stays printed.
    std::filesystem::remove(dir.path() / "iziv.vux");
    run = runTool({"check"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, english);
    EXPECT_EQ(run.err,
              "marudin-dict: Cannot open file \"" + fullName("iziv.vux") + "\". " +
                  platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile)) +
                  "\n");
}

TEST_F(CheckTest, AFolderGivenIsNamedInEveryFinding) {
    std::filesystem::create_directory(dir.path() / "mine");
    dir.write("mine/eziv.vux", "\r\n");
    dir.write("mine/iziv.vux", "x\r\n");
    const ProgramRun run = runTool({"check", "--dir", "mine", "elv-en"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, (std::filesystem::path("mine") / "eziv.vux").string() +
                           ":1: an empty entry, which no search finds\n");
}

// Typed in full, an entry shows the first result's meaning: one listed after a longer entry that
// begins with it (case aside) is named with that entry; one after an equal entry is named as
// before, and only so. Spaces around an entry are named too.
TEST_F(CheckTest, EntriesHiddenBehindLongerOnesAreNamed) {
    dir.write("idic.vux", TempDir::crlfLines({"mellon n\xEDn", "Mellon", "mellon", "star", "st",
                                              " sun", "ab", "a", "ABC"}));
    dir.write("edic.vux", TempDir::crlfLines({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    const ProgramRun run = runTool({"check", "en-elv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "idic.vux:2: typing \"Mellon\" in full shows the meaning of \"mellon nín\", line 1, "
              "which begins with it and is listed first\n"
              "idic.vux:3: \"mellon\" comes first at line 2 as \"Mellon\", so its meaning, line 3 "
              "of edic.vux, is never shown\n"
              "idic.vux:5: typing \"st\" in full shows the meaning of \"star\", line 4, which "
              "begins with it and is listed first\n"
              "idic.vux:6: \" sun\" has spaces around it, which typing the word leaves out\n"
              "idic.vux:8: typing \"a\" in full shows the meaning of \"ab\", line 7, which begins "
              "with it and is listed first\n");
}

// Without a DIRECTION, a direction whose two files are missing is passed over and named; with
// neither there, the first missing file is the failure it always was.
TEST_F(CheckTest, AMissingDirectionIsNamedAndTheOtherChecked) {
    dir.write("eziv.vux", "b\r\nB\r\n");
    dir.write("iziv.vux", "x\r\ny\r\n");
    ProgramRun run = runTool({"check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "marudin-dict: en-elv not checked: idic.vux and edic.vux are not there\n");
    EXPECT_EQ(run.out,
              "eziv.vux:2: \"B\" comes first at line 1 as \"b\", so its meaning, line 2 of "
              "iziv.vux, is never shown\n");
    dir.write("iziv.vux", "x\r\n");
    dir.write("eziv.vux", "b\r\n");
    run = runTool({"check"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");

    std::filesystem::remove(dir.path() / "iziv.vux");
    std::filesystem::remove(dir.path() / "eziv.vux");
    run = runTool({"check"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "marudin-dict: Cannot open file \"" + fullName("idic.vux") + "\". " +
                  platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile)) +
                  "\n");
}
