/*
 * Runs the built marudin-dict as a separate process and compares its exit status, its output and
 * the files it leaves with exact expectations. One table lists argument lists that must end in the
 * usage text; another, built on POSIX systems only, lists shell redirections that make reading or
 * writing fail. The init tests run a copy of the program from a small install tree, because init
 * finds its sample from where the program itself sits. The runs share the fixture's temporary
 * folder as their current folder, so a relative name in an argument or a redirection means a file
 * the test can write and read through `dir`.
 */
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "tests/dict_tool_fixture.h"

// marudin-dict's command line: its usage, help and version, and failures of its streams.
namespace {

// Compared byte for byte, as the end of standard error after bad arguments and as the start of
// standard output for --help, so a change to the program's usage has to be made here too.
const std::string kUsage =
    "usage: marudin-dict init [DIR]\n"
    "       marudin-dict import [--dir DIR] [--force] [--from ENCODING] [--replace]\n"
    "                           [--merge] [--words-first] DIRECTION FILE\n"
    "       marudin-dict export [--dir DIR] DIRECTION\n"
    "       marudin-dict check [--dir DIR] [DIRECTION]\n";

struct BadArguments {
    std::vector<std::string> arguments;
    // The message without its "marudin-dict: " prefix and its line end, which the test adds.
    std::string problem;
};

// WithParamInterface rather than TestWithParam, since DictToolTest already derives from
// testing::Test and a second copy of that base would make the fixture ambiguous.
class DictUsageTest : public DictToolTest, public testing::WithParamInterface<BadArguments> {};

}  // namespace

TEST_P(DictUsageTest, BadArgumentsPrintTheUsage) {
    const ProgramRun run = runTool(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // For {"check", "--dir"} this is "marudin-dict: --dir needs a folder", a line end, and the
    // usage straight after it.
    EXPECT_EQ(run.err, "marudin-dict: " + GetParam().problem + "\n" + kUsage);
}

// Some rows differ by little and fix which message wins. "init a b" has two plain arguments and is
// told there are too many, while "init --dir a b" has one beside the option and is told that init
// takes one folder. "check --from utf-8" is told about the option, not about an unknown direction
// 'utf-8'. "--from=latin-1" covers the spelling with an equals sign.
INSTANTIATE_TEST_SUITE_P(
    Table, DictUsageTest,
    testing::Values(
        BadArguments{{}, "no command given (init, import, export or check)"},
        BadArguments{{"en-elv"}, "unknown command 'en-elv' (init, import, export or check)"},
        BadArguments{{"export"}, "no DIRECTION given (en-elv or elv-en)"},
        BadArguments{{"import"}, "no DIRECTION given (en-elv or elv-en)"},
        BadArguments{{"import", "en-elv"}, "no FILE given (a file, or - for standard input)"},
        BadArguments{{"check", "fr-elv"}, "unknown direction 'fr-elv' (en-elv or elv-en)"},
        BadArguments{{"check", "en-elv", "elv-en"}, "too many arguments"},
        BadArguments{{"export", "en-elv", "x"}, "too many arguments"},
        BadArguments{{"import", "en-elv", "a", "b"}, "too many arguments"},
        BadArguments{{"export", "--force", "en-elv"}, "--force is only for import"},
        BadArguments{{"check", "--json"}, "unknown option '--json'"},
        BadArguments{{"check", "--dir"}, "--dir needs a folder"},
        BadArguments{{"check", "--merge"}, "--merge is only for import"},
        BadArguments{{"export", "--words-first", "en-elv"}, "--words-first is only for import"},
        BadArguments{{"init", "--replace"}, "--replace is only for import"},
        BadArguments{{"check", "--from", "utf-8"}, "--from is only for import"},
        BadArguments{{"import", "--from"}, "--from needs an encoding (utf-8 or windows-1254)"},
        BadArguments{{"import", "--from=latin-1", "en-elv", "-"},
                     "unknown encoding 'latin-1' (utf-8 or windows-1254)"},
        BadArguments{{"init", "a", "b"}, "too many arguments"},
        BadArguments{{"init", "--dir", "a", "b"}, "init takes one folder: DIR or --dir DIR"}));

TEST_F(DictToolTest, HelpPrintsTheUsage) {
    const ProgramRun run = runTool({"--help"});
    EXPECT_EQ(run.status, 0);
    // Only the start is compared, so the help may go on after the usage. Output shorter than the
    // usage gives a shorter string and a plain mismatch, not an exception.
    EXPECT_EQ(run.out.substr(0, kUsage.size()), kUsage);
    // Help wins over the missing DIRECTION and FILE, which alone would end in status 2.
    EXPECT_EQ(runTool({"import", "-h"}).status, 0);
}

TEST_F(DictToolTest, VersionIsTheProgramsVersion) {
    const ProgramRun run = runTool({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "marudin-dict 1.0.0\n");
}

TEST_F(DictToolTest, OptionsEndBeforeAFileNamedLikeOne) {
    dir.write("-f.tsv", "a\tb\n");
    // The "--" makes "-f.tsv" the FILE although it begins with a dash.
    EXPECT_EQ(runTool({"import", "en-elv", "--", "-f.tsv"}).status, 0);
    // The part before the tab goes to the word file, and the LF of the text becomes CR LF there.
    EXPECT_EQ(dir.read("idic.vux"), "a\r\n");
}

#if !defined(_WIN32)
// Output that cannot be written, input that cannot be read, and a FIFO in the text's place,
// read as a stream, that gives what no pair holds: each ends in a message and status 2, never in
// silence, a hang or an abort. The streams and special files are the POSIX shell's.
struct HostileRun {
    // Also the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> arguments;
    // Shell redirections for the program's standard input and output.
    std::string streams;
    std::string err;       // %D for the folder's path
    std::string prefix{};  // run by the shell before the program
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileRun. Without it a failure would show the struct's raw bytes.
void PrintTo(const HostileRun& value, std::ostream* out) {
    *out << value.name;
}

class DictHostileTest : public DictToolTest, public testing::WithParamInterface<HostileRun> {
protected:
    // The pair is there before each run, so export and check have something to write, and the
    // import rows pass --force. A failed ASSERT here skips the test's body; without the FIFO, the
    // shell's redirection in the last row would create an ordinary file instead.
    void SetUp() override {
        dir.write("idic.vux", "a\r\nA\r\n");
        dir.write("edic.vux", "x\r\ny\r\n");
        ASSERT_EQ(::mkfifo((dir.path() / "fifo.tsv").c_str(), 0600), 0);
    }
};

TEST_P(DictHostileTest, EndsInAMessageAndStatusTwo) {
    const ProgramRun run = runProgramWith(MARUDIN_DICT, GetParam().arguments, GetParam().streams,
                                          dir.path(), GetParam().prefix);
    EXPECT_EQ(run.status, 2);
    std::string expected = GetParam().err;
    if (const size_t at = expected.find("%D"); at != std::string::npos) {
        expected.replace(at, 2, dir.path().string());
    }
    EXPECT_EQ(run.err, expected);
    // An import that emptied the word file before it had read all its input would fail here.
    EXPECT_EQ(dir.read("idic.vux"), "a\r\nA\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DictHostileTest,
    testing::Values(HostileRun{"exportToAFullDisk",
                               {"export", "en-elv"},
                               "</dev/null >/dev/full",
                               "marudin-dict: write error: No space left on device\n"},
                    HostileRun{"checkToAFullDisk",
                               {"check", "en-elv"},
                               "</dev/null >/dev/full",
                               "marudin-dict: write error: No space left on device\n"},
                    HostileRun{"folderAsInput",
                               {"import", "--force", "en-elv", "-"},
                               "<. >stdout.txt",
                               "marudin-dict: read error: Is a directory\n"},
                    HostileRun{"fifoAsText",
                               {"import", "--force", "en-elv", "fifo.tsv"},
                               "</dev/null >stdout.txt",
                               "marudin-dict: fifo.tsv:1:1: A NUL, which would end the text of "
                               "the dictionary file there.\n",
                               "(head -c 100000 /dev/zero >fifo.tsv 2>/dev/null &);"}),
    [](const auto& test) { return test.param.name; });
#endif

// init, run from an install of its own: the program with the sample beside it as an install
// lays them out (share/marudin beside bin/, or the program's own folder on Windows).
class InitTest : public DictToolTest {
protected:
    void SetUp() override {
        const std::filesystem::path program(MARUDIN_DICT);
        std::filesystem::create_directories(dir.path() / "install" / "bin");
        installed = dir.path() / "install" / "bin" / program.filename();
        std::filesystem::copy_file(program, installed);
        // The sample goes to both places, so the same setup serves whichever layout the platform's
        // build looks for.
        for (const std::filesystem::path& folder :
             {dir.path() / "install" / "share" / "marudin", dir.path() / "install" / "bin"}) {
            std::filesystem::create_directories(folder);
            for (const auto& [name, bytes] : kSample) TempDir::writeFile(folder / name, bytes);
        }
    }

    // Runs the installed copy, while runTool runs the program where it was built. The command word
    // "init" still has to be among the arguments.
    ProgramRun init(const std::vector<std::string>& arguments) {
        return runProgram(installed.string(), arguments, "", dir.path());
    }

    // In the order in which init reports the files it makes: the expected output is built by
    // walking this table.
    static constexpr std::pair<const char*, const char*> kSample[] = {{"idic.vux", "friend\r\n"},
                                                                      {"edic.vux", "mellon\r\n"},
                                                                      {"eziv.vux", "mellon\r\n"},
                                                                      {"iziv.vux", "friend\r\n"},
                                                                      {"fn0001.bmp", "BM picture"}};
    std::filesystem::path installed;
};

TEST_F(InitTest, MakesTheFolderCompleteFromTheSample) {
    // Neither "mine" nor "mine/words" exists yet, so init has to create both levels.
    ProgramRun run = init({"init", "mine/words"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The folder as given, each file joined to it by the system's own separator.
    const std::string folder = "mine/words";
    std::string made;
    for (const auto& [name, bytes] : kSample) {
        made += "made " + (std::filesystem::path(folder) / name).string() + "\n";
        EXPECT_EQ(dir.read("mine/words/" + std::string(name)), bytes);
    }
    EXPECT_EQ(run.out, made);

    // The same folder given through the option. All five files are there by now, so the run
    // succeeds and makes nothing.
    run = init({"init", "--dir", "mine/words"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "nothing made: " + folder +
                           " holds idic.vux, edic.vux, eziv.vux, iziv.vux and fn0001.bmp "
                           "already\n");
}

// A file that is there is never replaced, whatever it holds; import's own pair stays.
TEST_F(InitTest, KeepsWhatIsThere) {
    ASSERT_EQ(runTool({"import", "en-elv", "-"}, "star\têl\n").status, 0);
    dir.write("fn0001.bmp", "mine");
    const ProgramRun run = init({"init"});
    EXPECT_EQ(run.status, 0);
    // Import wrote idic.vux and edic.vux and the test wrote fn0001.bmp, which leaves two of the
    // five to make. Without a DIR the names carry no folder.
    EXPECT_EQ(run.out, "made eziv.vux\nmade iziv.vux\n");
    EXPECT_EQ(dir.read("idic.vux"), "star\r\n");
    EXPECT_EQ(dir.read("fn0001.bmp"), "mine");
    EXPECT_EQ(dir.read("eziv.vux"), "mellon\r\n");
    // Complete now: check passes over nothing, and import says nothing of init.
    EXPECT_EQ(runTool({"check"}).err, "");
    EXPECT_EQ(runTool({"import", "--force", "en-elv", "-"}, "star\têl\n").err, "");
}

// A sample that lacks a file the folder needs makes nothing at all.
TEST_F(InitTest, ASampleLackingAFileMakesNothing) {
    for (const char* folder : {"install/share/marudin", "install/bin"}) {
        std::filesystem::remove(dir.path() / folder / "iziv.vux");
    }
    // The folder that the message will name: a program with an extension, as on Windows, looks
    // beside itself, others in share/marudin.
    const std::string lacking =
        std::filesystem::path(MARUDIN_DICT).has_extension() ? "bin" : "share/marudin";
    const ProgramRun run = init({"init", "new"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "marudin-dict: Cannot open file \"" +
                  (dir.path() / "install" / std::filesystem::path(lacking) / "iziv.vux")
                      .lexically_normal()
                      .string() +
                  "\". " +
                  platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile)) +
                  "\n");
    // idic.vux is first in the order of making and iziv.vux fourth, so its absence shows that the
    // sample was checked before the first file was written.
    EXPECT_FALSE(exists("new/idic.vux"));
}
