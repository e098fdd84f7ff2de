/*
 * Runs the built lookup program as a child process and compares its exit status, standard output
 * and standard error with literal text. The base fixture writes two small dictionary pairs into a
 * fresh folder before a test body starts, and a test may then overwrite, remove or replace those
 * files before it runs the program. Derived fixtures reuse that setup: two take table rows of
 * failing streams and files or bad arguments, and one adds a home with a per-user folder to see
 * which folder is read. Across the tests, status 0 means an answer or a completed session, 1 a
 * query argument that found nothing, and 2 an error.
 */
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

// End-to-end runs of the built marudin-lookup on small dictionaries in a folder of its own.
namespace {

using ToolRun = ProgramRun;

// Bad-argument tests expect this text to end standard error exactly, while the help test compares
// only the start of standard output with it, since help goes on after it.
const std::string kUsage =
    "usage: marudin-lookup [--dir DIR] [--json] [--raw] [--suggest] DIRECTION [QUERY]\n";

// GoogleTest builds a new fixture object for each test, so a test can damage its dictionary files
// without affecting the next one.
class LookupToolTest : public testing::Test {
protected:
    // Files pair by line number: line i of idic.vux has its meaning on line i of edic.vux, and
    // eziv.vux pairs with iziv.vux for the other direction. Adding or moving an entry in one file
    // means doing the same in its partner, and it also changes the results that prefix queries
    // such as "st" expect.
    void SetUp() override {
        // stone twice (case aside): the second shows the first one's meaning.
        dir.write("idic.vux",
                  "water\r\nstone\r\nstar\r\nStone\r\nsay \"hi\"\r\n\xFE"
                  "ehir\r\n");
        // "another" sits on Stone's own line and must not show up in output, because Stone shows
        // "sarn". The fifth meaning carries a backslash and a tab for the JSON escapes, and the
        // last one is not ASCII, so that conversion to UTF-8 can be told from raw output.
        dir.write("edic.vux",
                  "nen\r\nsarn\r\ngil\r\nanother\r\nback\\slash\tand tab\r\n\x81\xE7\r\n");
        dir.write("eziv.vux", "nen\r\nsarn\r\n");
        dir.write("iziv.vux", "water\r\nstone\r\n");
    }

    // The tool run in the test's folder, which is then its current folder.
    ToolRun runTool(const std::vector<std::string>& arguments, const std::string& input = "") {
        // Tests that pass no --dir depend on this working folder to have their pair found.
        // Arguments without a query make the tool read its queries from `input`.
        return runProgram(MARUDIN_LOOKUP, arguments, input, dir.path());
    }

    // It belongs to the base class, so it is constructed before the members of derived fixtures,
    // whose initialisers call dir.file().
    TempDir dir;
};

}  // namespace

TEST_F(LookupToolTest, PrintsEveryResultWithTheMeaningPickingItShows) {
    const ToolRun run = runTool({"en-elv", "ST"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "stone\tsarn\nstar\tgil\nStone\tsarn\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(runTool({"elv-en", "sa"}).out, "sarn\tstone\n");
}

TEST_F(LookupToolTest, LongAnswersArePrintedWhole) {
    // Thousands of results, meanings of every length up to one far longer than the blocks the
    // answer is written in, and letters that take two bytes in UTF-8.
    std::string words;
    // `meanings` holds the single-byte text written to disk and `expected` the UTF-8 text to be
    // printed, so the two are built side by side and not derived from the program's output.
    std::string meanings;
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string word = "long" + std::to_string(i);
        // 37 shares no factor with 500, so the remainder runs through all lengths from 0 to 499,
        // repeating after 500 entries. For example, i = 14 gives 518 % 500 = 18. Entry 1500 would
        // have had length 0 and takes the one huge length instead.
        const size_t length = i == 1500 ? 300000 : static_cast<size_t>(i * 37 % 500);
        std::string meaning(length, 'm');
        std::string shown(length, 'm');
        // An empty meaning has no middle letter to replace, and writing to index 0 of an empty
        // string would be undefined.
        if (length > 0) {
            meaning[length / 2] = '\xE7';
            // Byte 0xE7 is ç in Windows-1254 and becomes two bytes in UTF-8, so a non-empty
            // meaning prints one byte longer than it is stored: 300000 bytes become 300001.
            shown.replace(length / 2, 1, "\xC3\xA7");
        }
        words += word + "\r\n";
        meanings += meaning + "\r\n";
        expected += word + "\t" + shown + "\n";
    }
    dir.write("idic.vux", words);
    dir.write("edic.vux", meanings);
    EXPECT_EQ(runTool({"en-elv", "long"}).out, expected);
    // The same answer through standard input ends with one more newline, the empty line that
    // closes a query's results.
    EXPECT_EQ(runTool({"en-elv"}, "long\n").out, expected + "\n");
}

TEST_F(LookupToolTest, NothingMatchedIsStatusOne) {
    const ToolRun run = runTool({"en-elv", "stx"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // An empty argument still counts as a query, one that finds nothing. It neither matches all
    // the entries nor makes the tool turn to standard input.
    EXPECT_EQ(runTool({"en-elv", ""}).status, 1);
}

TEST_F(LookupToolTest, TextIsUtf8AndRawKeepsTheBytes) {
    // ş in the query; 0x81, which the code page leaves undefined, prints as U+0081.
    EXPECT_EQ(runTool({"en-elv", "Şe"}).out, "şehir\t\xC2\x81ç\n");
    // The literals are split because a hex escape takes in all the hex digits after it, and the
    // "e" that follows is one. 0xDE is the capital of 0xFE in Windows-1254, so this also checks
    // that case is ignored beyond ASCII.
    EXPECT_EQ(runTool({"--raw", "en-elv"},
                      "\xDE"
                      "e\n")
                  .out,
              "\xFE"
              "ehir\t\x81\xE7\n\n");
    // Windows hands arguments over as UTF-16 text: raw Windows-1254 bytes come on standard input.
    if (argumentsPassBytes()) {
        EXPECT_EQ(runTool({"--raw", "en-elv",
                           "\xDE"
                           "e"})
                      .out,
                  "\xFE"
                  "ehir\t\x81\xE7\n");
    }
}

// Two different failures: a valid character that the code page lacks, which the message names with
// its code point, and bytes that are not UTF-8 at all. 0xFE can't occur anywhere in valid UTF-8.
TEST_F(LookupToolTest, QueriesOutsideTheCodePageAreErrors) {
    ToolRun run = runTool({"en-elv", "Ωx"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "marudin-lookup: 'Ω' (U+03A9) has no Windows-1254 form.\n");
    run = runTool({"en-elv"}, "\xFE\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "marudin-lookup: The text is not valid UTF-8.\n");
    // Where arguments travel as UTF-16 text, a lone 0xFE would not reach the tool as that byte, so
    // this part runs only where argument bytes pass unchanged.
    if (argumentsPassBytes()) {
        run = runTool({"en-elv", "\xFE"});
        EXPECT_EQ(run.err, "marudin-lookup: The text is not valid UTF-8.\n");
    }
}

TEST_F(LookupToolTest, JsonAnswersOneLinePerQuery) {
    const ToolRun run = runTool({"--json", "en-elv", "say"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "{\"query\": \"say\", \"results\": [{\"entry\": \"say \\\"hi\\\"\", \"meaning\": "
              "\"back\\\\slash\\u0009and tab\"}]}\n");
    // A query without results still prints its object, with an empty array, so a reader gets a
    // line for it.
    EXPECT_EQ(runTool({"--json", "en-elv", "q"}).out, "{\"query\": \"q\", \"results\": []}\n");
}

// One row of the table below. `what` only labels a failed expectation; `input` matters for rows
// whose arguments hold no query.
struct SuggestRun {
    const char* what;
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string out;
};

// With --suggest a query that finds nothing prints what the lookup window suggests, still
// exiting 1; one that finds something prints as without it.
TEST_F(LookupToolTest, SuggestPrintsTheWindowsSuggestionsForAQueryThatFindsNothing) {
    // "stome" is one letter away from both stone and Stone, yet the entry is suggested once. In
    // JSON the "suggestions" key appears whenever results are empty, even with nothing to suggest,
    // and is left out when there are results. The standard-input row exits 0 although two of its
    // three queries found nothing: status 1 is for a query given as an argument.
    const SuggestRun runs[] = {
        {"a letter wrong; an entry once, case aside",
         {"--suggest", "en-elv", "stome"},
         "",
         1,
         "stone\tsarn\n"},
        {"accents ignored",
         {"--suggest", "en-elv", "sehir"},
         "",
         1,
         "\u015fehir\t\xC2\x81\u00e7\n"},
        {"nothing to suggest", {"--suggest", "en-elv", "qqqq"}, "", 1, ""},
        {"results as without it", {"--suggest", "en-elv", "wa"}, "", 0, "water\tnen\n"},
        {"json",
         {"--suggest", "--json", "en-elv", "stome"},
         "",
         1,
         "{\"query\": \"stome\", \"results\": [], \"suggestions\": [{\"entry\": \"stone\", "
         "\"meaning\": \"sarn\"}]}\n"},
        {"json, nothing to suggest",
         {"--suggest", "--json", "en-elv", "qqqq"},
         "",
         1,
         "{\"query\": \"qqqq\", \"results\": [], \"suggestions\": []}\n"},
        {"json, results as without it",
         {"--json", "--suggest", "en-elv", "wa"},
         "",
         0,
         "{\"query\": \"wa\", \"results\": [{\"entry\": \"water\", \"meaning\": \"nen\"}]}\n"},
        {"standard input",
         {"--suggest", "en-elv"},
         "stome\nwa\nqqqq\n",
         0,
         "stone\tsarn\n\nwater\tnen\n\n\n"},
        {"raw bytes",
         {"--suggest", "--raw", "en-elv", "sehir"},
         "",
         1,
         "\xFE"
         "ehir\t\x81\xE7\n"},
    };
    // The expectations don't stop the loop, so one failing row doesn't hide the others; the
    // streamed label tells which row failed.
    for (const SuggestRun& expected : runs) {
        const ToolRun run = runTool(expected.arguments, expected.input);
        EXPECT_EQ(run.status, expected.status) << expected.what;
        EXPECT_EQ(run.out, expected.out) << expected.what;
        EXPECT_EQ(run.err, "") << expected.what;
    }
    // Without --suggest nothing is suggested.
    EXPECT_EQ(runTool({"en-elv", "stome"}).out, "");
    // The key itself must be absent here, not merely empty, so output without the option keeps its
    // plain form.
    EXPECT_EQ(runTool({"--json", "en-elv", "stome"}).out,
              "{\"query\": \"stome\", \"results\": []}\n");
}

TEST_F(LookupToolTest, StandardInputAnswersEachLine) {
    // Four queries, each closed by an empty line. The carriage return after "wa" is dropped; the
    // blank line and "zz" find nothing and print just their closing newline, which makes the four
    // newlines in a row after "nen". Finding nothing on some lines leaves the status at 0.
    ToolRun run = runTool({"en-elv"}, "wa\r\n\nzz\nsto\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "water\tnen\n\n\n\nstone\tsarn\nStone\tsarn\n\n");
    // Names the folder through --dir this time. A single failing query is enough to turn the
    // status of the whole session to 2.
    run = runTool({"--json", "--dir", dir.path().string(), "elv-en"}, "n\nΩ\n");
    EXPECT_EQ(run.status, 2);
    // The failing query keeps its line, so lines and queries stay paired.
    EXPECT_EQ(run.out,
              "{\"query\": \"n\", \"results\": [{\"entry\": \"nen\", \"meaning\": \"water\"}]}\n"
              "{\"query\": \"Ω\", \"results\": [], \"error\": \"'Ω' (U+03A9) has no Windows-1254 "
              "form.\"}\n");
    EXPECT_EQ(run.err, "marudin-lookup: 'Ω' (U+03A9) has no Windows-1254 form.\n");
}

TEST_F(LookupToolTest, JsonQueriesKeepTheirLinesWhenThePairCannotLoad) {
    std::filesystem::remove(dir.path() / "edic.vux");
    // The reason is taken from the platform layer and not spelled out, so the expected text
    // follows the wording of the system the test runs on.
    const std::string failure =
        "Cannot open file \"" + (dir.path() / "edic.vux").string() + "\". " +
        platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile));
    const ToolRun run = runTool({"--json", "en-elv"}, "frie\nmoon\n");
    EXPECT_EQ(run.status, 2);
    std::string inJson;  // quotes, and a Windows path's backslashes, escaped
    // The message quotes the path, so it can't go into the JSON unchanged. Only the backslash and
    // the quote are escaped, which is enough as long as the path and reason hold no control
    // characters.
    for (const char c : failure) {
        if (c == '\\' || c == '"') inJson += '\\';
        inJson += c;
    }
    const std::string line = ", \"results\": [], \"error\": \"" + inJson + "\"}\n";
    EXPECT_EQ(run.out, "{\"query\": \"frie\"" + line + "{\"query\": \"moon\"" + line);
    // The load failure appears in both JSON lines but just once on standard error.
    EXPECT_EQ(run.err, "marudin-lookup: " + failure + "\n");
}

TEST_F(LookupToolTest, MeaningThatCannotBeHadStopsAfterWhatWasPrinted) {
    dir.write("idic.vux", "a0\r\nb1\r\nb2\r\nb3\r\n");
    dir.write("edic.vux", "m0\r\nm1\r\n");
    const ToolRun run = runTool({"en-elv", "b"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "b1\tm1\n");
    EXPECT_EQ(run.err, "marudin-lookup: List index out of bounds (2)\n");
}

TEST_F(LookupToolTest, MissingFilesAreReportedAsTheWindowsReportThem) {
    std::filesystem::remove(dir.path() / "iziv.vux");
    ToolRun run = runTool({"elv-en", "n"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "marudin-lookup: Cannot open file \"" + (dir.path() / "iziv.vux").string() + "\". " +
                  platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile)) +
                  "\n");
    // The relative "nowhere" is reported as a full path under the current folder, and the message
    // names the folder itself, not a dictionary file inside it.
    run = runTool({"--dir", "nowhere", "en-elv", "n"});
    EXPECT_EQ(run.err,
              "marudin-lookup: Cannot open file \"" + (dir.path() / "nowhere").string() + "\". " +
                  platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile)) +
                  "\n");
}

#if !defined(_WIN32)
// Output that cannot be written, input that cannot be read, and files that would hang or flood
// a reader: each ends in a message and status 2, never in silence, a hang or an abort. The
// streams and special files are the POSIX shell's.
struct HostileRun {
    // Also becomes the test's name through the generator at the end of the table, so it has to be
    // unique and made of letters, digits or underscores.
    const char* name;
    std::vector<std::string> arguments;
    // Shell redirections, resolved in the test's folder. Each row states both streams, since the
    // failing stream is often the point of the row.
    std::string streams;
    // A plain function pointer, so a row's lambda can't capture anything and gets the folder as
    // its argument. Null means the fixture's files are used as they are.
    void (*prepare)(const std::filesystem::path& folder);
    std::string err;  // %D for the folder's path
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileRun. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const HostileRun& value, std::ostream* out) {
    *out << value.name;
}

// LookupToolTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class LookupToolHostileTest : public LookupToolTest,
                              public testing::WithParamInterface<HostileRun> {};

TEST_P(LookupToolHostileTest, EndsInAMessageAndStatusTwo) {
    // Runs after SetUp has written the files, so a row only has to change the one it is about.
    if (GetParam().prepare != nullptr) GetParam().prepare(dir.path());
    const ToolRun run =
        runProgramWith(MARUDIN_LOOKUP, GetParam().arguments, GetParam().streams, dir.path());
    EXPECT_EQ(run.status, 2);
    std::string expected = GetParam().err;
    // The folder's path is known only at run time, so the table holds a placeholder. Just the
    // first %D is replaced, which means a row can use it once.
    if (const size_t at = expected.find("%D"); at != std::string::npos) {
        expected.replace(at, 2, dir.path().string());
    }
    EXPECT_EQ(run.err, expected);
}

// Writes to /dev/full fail as on a full disk, `>&-` starts the tool with no output open, and `<.`
// opens a folder that then refuses to be read. The second row feeds the word file in as the
// queries, so there are answers to write.
INSTANTIATE_TEST_SUITE_P(
    Table, LookupToolHostileTest,
    testing::Values(
        HostileRun{"fullDisk",
                   {"en-elv", "st"},
                   "</dev/null >/dev/full",
                   nullptr,
                   "marudin-lookup: write error: No space left on device\n"},
        HostileRun{"fullDiskFromStandardInput",
                   {"en-elv"},
                   "<idic.vux >/dev/full",
                   nullptr,
                   "marudin-lookup: write error: No space left on device\n"},
        HostileRun{"closedOutput",
                   {"en-elv", "st"},
                   "</dev/null >&-",
                   nullptr,
                   "marudin-lookup: write error: Bad file descriptor\n"},
        HostileRun{"folderAsInput",
                   {"en-elv"},
                   "<. >stdout.txt",
                   nullptr,
                   "marudin-lookup: read error: Is a directory\n"},
        HostileRun{"fifoAsWordFile",
                   {"en-elv", "a"},
                   "</dev/null >stdout.txt",
                   [](const std::filesystem::path& folder) {
                       // mkfifo fails on a name that exists, so the word file goes first. An
                       // ordinary open for reading would wait here for a writer that does not
                       // come; the tool has to refuse the pipe by its kind.
                       std::filesystem::remove(folder / "idic.vux");
                       ASSERT_EQ(::mkfifo((folder / "idic.vux").c_str(), 0600), 0);
                   },
                   "marudin-lookup: Cannot open file \"%D/idic.vux\". Is a named pipe.\n"},
        HostileRun{"deviceAsMeaningFile",
                   {"en-elv", "a"},
                   "</dev/null >stdout.txt",
                   [](const std::filesystem::path& folder) {
                       // /dev/zero never ends and holds no line break, so reading it whole would
                       // not finish. The link also shows that the kind is judged by the target,
                       // not by the link.
                       std::filesystem::remove(folder / "edic.vux");
                       std::filesystem::create_symlink("/dev/zero", folder / "edic.vux");
                   },
                   "marudin-lookup: Cannot open file \"%D/edic.vux\". Is a device.\n"},
        HostileRun{"hugeSparseWordFile",
                   {"en-elv", "a"},
                   "</dev/null >stdout.txt",
                   [](const std::filesystem::path& folder) {
                       // Extends the file to 100 GiB, 100 times 2^30 bytes, as a hole that takes
                       // hardly any disk space where sparse files are supported. The wide type is
                       // needed because 100 << 30 does not fit in a 32-bit int.
                       std::filesystem::resize_file(folder / "idic.vux", std::uintmax_t{100} << 30);
                   },
                   "marudin-lookup: Unable to insert a line.\n"}),
    [](const auto& test) { return test.param.name; });
#endif

struct BadArguments {
    std::vector<std::string> arguments;
    std::string problem;
};

class LookupToolUsageTest : public LookupToolTest,
                            public testing::WithParamInterface<BadArguments> {};

TEST_P(LookupToolUsageTest, BadArgumentsPrintTheUsage) {
    const ToolRun run = runTool(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The whole of standard error is compared: one line with the problem, then the usage text and
    // nothing after it.
    EXPECT_EQ(run.err, "marudin-lookup: " + GetParam().problem + "\n" + kUsage);
}

// The three --dir rows differ: as the last argument it has no value at all, while `--dir ""` and
// `--dir=` give an empty one. The empty argument list shows that the direction is required.
INSTANTIATE_TEST_SUITE_P(
    Table, LookupToolUsageTest,
    testing::Values(BadArguments{{}, "no DIRECTION given (en-elv or elv-en)"},
                    BadArguments{{"fr-elv", "x"}, "unknown direction 'fr-elv' (en-elv or elv-en)"},
                    BadArguments{{"--verbose", "en-elv"}, "unknown option '--verbose'"},
                    BadArguments{{"--json", "--raw", "en-elv"}, "--raw cannot be used with --json"},
                    BadArguments{{"en-elv", "a", "b"}, "too many arguments"},
                    BadArguments{{"en-elv", "--dir"}, "--dir needs a folder"},
                    BadArguments{{"--dir", "", "en-elv", "a"}, "--dir is empty"},
                    BadArguments{{"--dir=", "en-elv"}, "--dir is empty"}));

TEST_F(LookupToolTest, HelpPrintsTheUsage) {
    const ToolRun run = runTool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, kUsage.size()), kUsage);
}

TEST_F(LookupToolTest, VersionIsTheProgramsVersion) {
    const ToolRun run = runTool({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "marudin-lookup 1.0.0\n");
}

#if !defined(_WIN32)
// Run outside a dictionary folder: the per-user folder of a home in the test's folder.
class UserFolderLookupTest : public LookupToolTest {
protected:
    void SetUp() override {
        // This override replaces the base version, so the call is needed to have both pairs in the
        // test's folder as well.
        LookupToolTest::SetUp();
        std::filesystem::create_directory(elsewhere);
        std::filesystem::create_directories(user);
        // The words differ from those in the test's folder, so the output alone tells which folder
        // was read.
        TempDir::writeFile(user + "/idic.vux", "friend\r\n");
        TempDir::writeFile(user + "/edic.vux", "mellon\r\n");
        TempDir::writeFile(user + "/eziv.vux", "mellon\r\n");
        // iziv.vux is missing from the user's folder.
    }

    // The variables precede `env -C`, which changes folder only after the shell has opened the
    // streams. With dataHome empty, XDG_DATA_HOME is set but empty, which counts as unset, so the
    // data folder falls back to .local/share under HOME and a value from the tester's own
    // environment can't leak in.
    ToolRun runIn(const std::string& folder, const std::vector<std::string>& arguments) {
        // The streams stay in the test's folder; only the tool runs in `folder`.
        return runProgramWith(MARUDIN_LOOKUP, arguments, "</dev/null >stdout.txt", dir.path(),
                              "HOME=" + shellQuoted(home) + " XDG_DATA_HOME=" +
                                  (dataHome.empty() ? std::string() : shellQuoted(dataHome)) +
                                  " env -C " + shellQuoted(folder));
    }

    const std::string elsewhere = dir.file("elsewhere");  // a folder without a dictionary
    const std::string home = dir.file("home");
    // Set by a test before runIn to move the per-user folder to `dataHome`/marudin; left empty,
    // `user` applies.
    std::string dataHome;
    // Built from `home`, which must stay declared above it because members are initialised in
    // order of declaration.
    const std::string user = home + "/.local/share/marudin";
};

TEST_F(UserFolderLookupTest, ReadsTheCurrentFolderOnlyWhenItHoldsTheWordFile) {
    // The test's folder has both pairs; "elsewhere" has none.
    EXPECT_EQ(runIn(dir.path().string(), {"en-elv", "sto"}).out, "stone\tsarn\nStone\tsarn\n");
    EXPECT_EQ(runIn(elsewhere, {"en-elv", "fr"}).out, "friend\tmellon\n");
    // The word file decides, even when the current folder lacks the meaning file.
    std::filesystem::remove(dir.path() / "edic.vux");
    // The per-user folder does have an edic.vux, so an error naming the current folder's file
    // proves that the two folders are not mixed.
    const ToolRun run = runIn(dir.path().string(), {"en-elv", "st"});
    EXPECT_EQ(run.err, "marudin-lookup: Cannot open file \"" + (dir.path() / "edic.vux").string() +
                           "\". No such file or directory.\n");
}

// A folder holding any of the program's names, even a link to nothing, is the dictionary's:
// what it lacks is reported there, for either direction, never read from the per-user folder.
TEST_F(UserFolderLookupTest, AFolderHoldingAnyProgramFileIsUsedAndWhatItLacksIsReported) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* missing;  // the file reported
    };
    // The names do three jobs: they label failures, name the case's folder and choose its files in
    // the loop, so renaming one means changing the comparisons there too.
    const Case cases[] = {
        {"danglingWordFile", {"en-elv", "frie"}, "idic.vux"},
        {"otherDirection", {"elv-en", "m"}, "eziv.vux"},
        {"otherDirectionFromStandardInput", {"elv-en"}, "eziv.vux"},
        {"positionFileOnly", {"en-elv", "fr"}, "idic.vux"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = dir.file(c.name);
        std::filesystem::create_directory(folder);
        const std::string name = c.name;
        if (name == "danglingWordFile") {
            // The link exists while its target does not, so a check that follows links would miss
            // it and fall back to the per-user folder, where "frie" would find friend.
            std::filesystem::create_symlink("/nonexistent/media/idic.vux", folder + "/idic.vux");
        } else if (name == "positionFileOnly") {
            TempDir::writeFile(folder + "/pos.qj", "10\r\n20\r\n");
        } else {  // the English pair only
            TempDir::writeFile(folder + "/idic.vux", "friend\r\n");
            TempDir::writeFile(folder + "/edic.vux", "mellon\r\n");
        }
        const ToolRun run = runIn(folder, c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "marudin-lookup: Cannot open file \"" + folder + "/" + c.missing +
                               "\". No such file or directory.\n");
        // runIn's redirection starts stdout.txt afresh on each run, so it holds only this case's
        // output.
        EXPECT_EQ(TempDir::readFile(dir.path() / "stdout.txt"), "");
    }
}

TEST_F(UserFolderLookupTest, WhatTheUserFolderLacksIsNamedThere) {
    // Here eziv.vux is present and iziv.vux is the one missing, so the error names the second file
    // of the pair.
    ToolRun run = runIn(elsewhere, {"elv-en", "m"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "marudin-lookup: Cannot open file \"" + user +
                           "/iziv.vux\". No such file or directory.\n");
    // A per-user folder not made yet is made, as marudin --user-folder makes it, and seeded
    // with the installed sample where there is one; here there is none to copy.
    dataHome = (dir.path() / "data").string();
    // Neither "data" nor its "marudin" subfolder exists yet. Both get made, and the error then
    // concerns the word file missing from the new folder.
    run = runIn(elsewhere, {"en-elv", "fr"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "marudin-lookup: Cannot open file \"" + dataHome +
                           "/marudin/idic.vux\". No such file or directory.\n");
    EXPECT_TRUE(std::filesystem::is_directory(dataHome + "/marudin"));
}

// A per-user folder that cannot be made is reported as the error box words it, saying what is
// wrong with it.
TEST_F(UserFolderLookupTest, AUserFolderThatCannotBeMadeIsReportedAsTheWindowShowsIt) {
    dataHome = dir.file("data");
    // A regular file stands where a parent folder is needed, so making "marudin" beneath it fails
    // with the system's "Not a directory".
    TempDir::writeFile(dataHome, "a file, not a folder");
    ToolRun run = runIn(elsewhere, {"en-elv", "fr"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "marudin-lookup: Cannot create file \"" + dataHome +
                           "/marudin\". Not a directory.\n");
    // The file must go before a real folder can take its name. The second case then puts a
    // dangling link where "marudin" belongs, which gets a message of its own.
    std::filesystem::remove(dataHome);
    std::filesystem::create_directory(dataHome);
    std::filesystem::create_symlink("/nonexistent/media/marudin", dataHome + "/marudin");
    run = runIn(elsewhere, {"en-elv", "fr"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "marudin-lookup: Cannot create file \"" + dataHome +
                           "/marudin\". It is a link to a folder that does not exist.\n");
}

TEST_F(UserFolderLookupTest, HelpNamesTheUserFolder) {
    const ToolRun run = runIn(elsewhere, {"--help"});
    EXPECT_EQ(run.status, 0);
    // Searches for the passage instead of comparing the whole help text, so other wording may
    // change. The path shown is the one worked out from this run's HOME, and a failure prints the
    // full text.
    EXPECT_NE(run.out.find("folder that marudin --user-folder uses:\n  " + user + "\n"),
              std::string::npos)
        << run.out;
}
#endif
