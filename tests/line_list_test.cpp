#include "platform/text/line_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "platform/files/file_io.h"
#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "test_support/expect_failure.h"
#include "test_support/loaded_lines.h"
#include "test_support/temp_dir.h"

using platform::LineList;

namespace {

std::vector<std::string> linesOf(const LineList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i) lines.emplace_back(list.get(i));
    return lines;
}

// Each line's first bytes as lineBeginning gives them, and as the whole lines give them.
void expectBeginningsOfEveryLength(const LineList& list) {
    for (size_t n = 0; n <= 5; ++n) {
        for (int i = 0; i < list.count(); ++i) {
            EXPECT_EQ(list.lineBeginning(i, n), list.get(i).substr(0, n))
                << "line " << i << ", " << n << " bytes";
        }
    }
}

LineList listOf(std::initializer_list<const char*> lines) {
    LineList list;
    for (const char* line : lines) list.append(line);
    return list;
}

}  // namespace

struct Split {
    std::string bytes;
    std::vector<std::string> lines;
};

// `count` lines "w0", "w1", ..., each followed by `end`, and the lines themselves.
Split numberedLines(int count, const std::string& end) {
    Split split;
    for (int i = 0; i < count; ++i) {
        split.lines.push_back("w" + std::to_string(i));
        split.bytes += split.lines.back() + end;
    }
    return split;
}

// The same with `tail` after them, which adds `more` lines.
Split numberedLines(int count, const std::string& end, const std::string& tail,
                    std::vector<std::string> more) {
    Split split = numberedLines(count, end);
    split.bytes += tail;
    split.lines.insert(split.lines.end(), more.begin(), more.end());
    return split;
}

// A line too long for its length in a byte, at `at`, among `count` short ones.
Split longLineAmong(int count, int at) {
    Split split = numberedLines(count, "\r\n");
    split.lines.insert(split.lines.begin() + at, std::string(300, 'x'));
    split.bytes.clear();
    for (const std::string& line : split.lines) split.bytes += line + "\n";
    return split;
}

class LineSplitTest : public testing::TestWithParam<Split> {};

TEST_P(LineSplitTest, SplitsAsTheFileRulesSay) {
    TempDir dir;
    LineList list = listOf({"previous"});
    loadLines(list, GetParam().bytes, dir.path());
    EXPECT_EQ(linesOf(list), GetParam().lines);
    expectBeginningsOfEveryLength(list);
    // Keeping only some line starts finds the same lines, each from the nearest one kept.
    for (const size_t every : {size_t{1}, size_t{2}, size_t{16}}) {
        LineList sparse = listOf({"previous"});
        sparse.reloadSparse(dir.file("loaded-lines"), every);
        EXPECT_EQ(linesOf(sparse), GetParam().lines) << "one start in " << every;
        expectBeginningsOfEveryLength(sparse);
    }
    // So does keeping each line's length, and a start in 16.
    LineList compact = listOf({"previous"});
    compact.reloadCompact(dir.file("loaded-lines"));
    EXPECT_EQ(linesOf(compact), GetParam().lines) << "compact";
    expectBeginningsOfEveryLength(compact);
    std::vector<std::string> beginnings;
    compact.forEachBeginning(0, GetParam().lines.size(), 4, [&](size_t i, std::string_view line) {
        EXPECT_EQ(beginnings.size(), i);
        beginnings.emplace_back(line);
    });
    std::vector<std::string> expected;
    for (const std::string& line : GetParam().lines) expected.push_back(line.substr(0, 4));
    EXPECT_EQ(beginnings, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineSplitTest,
    testing::Values(
        Split{"a\r\nb\r\n", {"a", "b"}}, Split{"a\nb", {"a", "b"}}, Split{"a\rb", {"a", "b"}},
        Split{"a\n\rb", {"a", "", "b"}}, Split{"a\r\n\r\nb", {"a", "", "b"}},
        Split{std::string("a\0b\r\nc", 6), {"a"}}, Split{std::string("\0a\r\n", 4), {}},
        Split{"", {}}, Split{"\r\n", {""}}, Split{"\n\n", {"", ""}},
        Split{"  x \t\r\n", {"  x \t"}}, Split{"\xEF\xBB\xBFword", {"\xEF\xBB\xBFword"}},
        // Long lines cross the sixteen-byte steps of the scan.
        Split{std::string(40, 'w') + "\r" + std::string(17, 'v') + "\n\r\n" + std::string(16, 'u'),
              {std::string(40, 'w'), std::string(17, 'v'), "", std::string(16, 'u')}},
        // A NUL found in a sixteen-byte step, just after a terminator or in a line.
        Split{std::string(15, 'x') + "\n" + std::string(20, '\0') + "y\n", {std::string(15, 'x')}},
        Split{std::string(15, 'x') + "\r" + std::string(20, '\0'), {std::string(15, 'x')}},
        Split{"ab\r\n" + std::string(30, 'z') + std::string(1, '\0') + "\r\nq",
              {"ab", std::string(30, 'z')}},
        // Around the 16th line start, which a list keeping one start in 16 keeps: the text ending
        // just before it, at it, with it empty, or a NUL where it would start.
        numberedLines(15, "\r\n"), numberedLines(16, "\r\n"), numberedLines(17, "\r"),
        numberedLines(16, "\n", "last", {"last"}), numberedLines(16, "\r\n", "\r\n", {""}),
        numberedLines(16, "\r\n", std::string("\0w16\r\n", 7), {}),
        numberedLines(16, "\r", std::string("\0", 1), {}),
        numberedLines(33, "\r\n", std::string(200, 'm'), {std::string(200, 'm')}),
        // Lines too long for their length in a byte, kept or between kept starts, and at the end.
        numberedLines(16, "\r\n",
                      std::string(254, 'q') + "\r\n" + std::string(300, 'r') + "\nz\r\n",
                      {std::string(254, 'q'), std::string(300, 'r'), "z"}),
        numberedLines(3, "\n", std::string(253, 'q') + "\r\n" + std::string(256, 'r') + "\rs\nt",
                      {std::string(253, 'q'), std::string(256, 'r'), "s", "t"}),
        numberedLines(20, "\r", std::string(1000, 'p'), {std::string(1000, 'p')}),
        longLineAmong(40, 1), longLineAmong(40, 16), longLineAmong(40, 30)));

TEST(LineListTest, GetOutsideTheListFailsWithTheIndex) {
    const LineList list = listOf({"a", "b"});
    EXPECT_EQ(list.get(1), "b");
    for (int index : {2, -1}) {
        try {
            list.get(index);
            FAIL() << index;
        } catch (const platform::EStringListError& e) {
            EXPECT_EQ(e.message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
}

TEST(LineListTest, PutReplacesOrAppends) {
    LineList list;
    list.put(0, "x");
    list.put(1, "y");
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"x", "y"}));
    list.append("keep me");
    list.put(0, "-12345");
    list.put(1, "");
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"-12345", "", "keep me"}));
    EXPECT_FAILURE(list.put(4, "z"), platform::EOutOfResources, "Unable to insert a line");
    EXPECT_EQ(list.count(), 3);
}

TEST(LineListTest, FindIgnoresCaseAndWantsTheWholeLine) {
    const LineList list = listOf({"river", "Bank", "bank",
                                  "\xDE"
                                  "ehir"});
    EXPECT_EQ(list.find("BANK"), 1);
    EXPECT_EQ(list.find("ban"), -1);
    EXPECT_EQ(list.find("\xFE"
                        "EH\xDDR"),
              3);  // şEHİR
    EXPECT_EQ(list.find(""), -1);
    EXPECT_EQ(listOf({"a", "", "b"}).find(""), 1);
}

TEST(LineListTest, EditsAfterANulKeepOnlyTheTextBeforeIt) {
    TempDir dir;
    LineList list;
    loadLines(list, std::string("\nS\0b", 4), dir.path());
    list.put(1, "T");
    list.append("u");
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"", "T", "u"}));
}

TEST(LineListTest, FileLargerThanAListHoldsFailsAtOnce) {
    TempDir dir;
    dir.write("words", "");
    // Sparse, so it costs no disk; reading it would take minutes and more memory than a list.
    std::filesystem::resize_file(dir.file("words"), (std::uintmax_t{4} << 30) + 1);
    LineList list = listOf({"old"});
    EXPECT_FAILURE(list.load(dir.file("words")), platform::EOutOfResources,
                   "Unable to insert a line");
    EXPECT_EQ(linesOf(list), std::vector<std::string>{"old"});
}

TEST(LineListTest, LoadReplacesContentAndFailedLoadKeepsIt) {
    TempDir dir;
    dir.write("words", "one\r\ntwo");
    LineList list = listOf({"old"});
    list.load(dir.file("words"));
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"one", "two"}));
    EXPECT_FAILURE(list.load(dir.file("absent")), platform::EFOpenError,
                   "Cannot open file \"" + (dir.path() / "absent").string() + "\". " +
                       platform::reasonText(platform::FileFailure::NoSuchFile));
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"one", "two"}));
}

// A reload reads into the memory the list already holds when it has room: the new file's lines
// must be all it shows, the old text beyond the new one's end never among them; a failed reload
// leaves nothing.
TEST(LineListTest, ReloadHoldsOnlyTheNewFileAndAFailedOneNothing) {
    TempDir dir;
    std::vector<std::string> lines;
    const auto write = [&](const char* name, const std::string& prefix, int count) {
        lines.clear();
        std::string text;
        for (int i = 0; i < count; ++i) {
            lines.push_back(prefix + std::to_string(i));
            text += lines.back() + "\r\n";
        }
        text.pop_back();  // the last line ends with a lone CR, which the old text went on from
        dir.write(name, text);
    };
    LineList words;
    LineList meanings;
    LineList sparse;
    LineList compact;
    for (const auto& [prefix, count] :
         {std::pair{"line ", 20000}, std::pair{"l ", 17000}, std::pair{"x", 10}}) {
        write("words", prefix, count);
        write("meanings", prefix, count);
        words.reload(dir.file("words"));
        meanings.reloadLazily(dir.file("meanings"));
        sparse.reloadSparse(dir.file("meanings"), 16);
        compact.reloadCompact(dir.file("words"));
        EXPECT_EQ(linesOf(words), lines) << prefix;
        EXPECT_EQ(linesOf(meanings), lines) << prefix;
        EXPECT_EQ(linesOf(sparse), lines) << prefix;
        EXPECT_EQ(linesOf(compact), lines) << prefix;
    }
    const std::string absent = "Cannot open file \"" + (dir.path() / "absent").string() + "\". " +
                               platform::reasonText(platform::FileFailure::NoSuchFile);
    EXPECT_FAILURE(words.reload(dir.file("absent")), platform::EFOpenError, absent);
    EXPECT_FAILURE(meanings.reloadLazily(dir.file("absent")), platform::EFOpenError, absent);
    EXPECT_FAILURE(sparse.reloadSparse(dir.file("absent"), 16), platform::EFOpenError, absent);
    EXPECT_FAILURE(compact.reloadCompact(dir.file("absent")), platform::EFOpenError, absent);
    EXPECT_EQ(words.count(), 0);
    EXPECT_EQ(meanings.count(), 0);
    EXPECT_EQ(sparse.count(), 0);
    EXPECT_EQ(compact.count(), 0);
}

TEST(LineListTest, SaveEndsEveryLineWithCrLf) {
    TempDir dir;
    listOf({"10", "20"}).save(dir.file("pos"));
    EXPECT_EQ(dir.read("pos"), "10\r\n20\r\n");
    LineList().save(dir.file("empty"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("empty")));
    EXPECT_EQ(dir.read("empty"), "");
}

// A loaded list keeps the file's own terminators; changing it must keep every line apart.
class LoadedListEditTest : public testing::TestWithParam<std::string> {};

TEST_P(LoadedListEditTest, PutAndAppendAfterLoading) {
    TempDir dir;
    LineList list;
    loadLines(list, GetParam(), dir.path());
    list.append("c");
    list.put(1, "longer line");
    list.put(0, "");
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"", "longer line", "c"}));
    list.save(dir.file("out"));
    EXPECT_EQ(dir.read("out"), "\r\nlonger line\r\nc\r\n");
}

// A list that keeps only some line starts, sparse or compact, keeps every one once it is changed.
TEST_P(LoadedListEditTest, PutAndAppendAfterASparseOrCompactLoad) {
    TempDir dir;
    dir.write("meanings", GetParam());
    for (const bool compact : {false, true}) {
        LineList list;
        if (compact) {
            list.reloadCompact(dir.file("meanings"));
        } else {
            list.reloadSparse(dir.file("meanings"), 16);
        }
        list.append("c");
        list.put(1, "longer line");
        list.put(0, "");
        EXPECT_EQ(linesOf(list), (std::vector<std::string>{"", "longer line", "c"})) << compact;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LoadedListEditTest,
                         testing::Values("a\r\nb", "a\r\nb\r\n", "a\rb\r", "a\nb\n", "aaaa\r\nb"));

// A list holds what its file held when it was loaded, whatever is done to the file on disk
// afterwards: rewritten in place with the same length, a longer or a shorter text, or cut to
// nothing. A lazily loaded list, split only after the change, holds the old lines too.
// Each case gives the rewritten file's length as a change of the loaded file's.
class FileChangedAfterLoadTest : public testing::TestWithParam<std::pair<const char*, long>> {};

TEST_P(FileChangedAfterLoadTest, ListKeepsTheLinesItLoaded) {
    TempDir dir;
    std::string text;
    std::vector<std::string> lines;
    for (int i = 0; i < 20000; ++i) {
        lines.push_back("line " + std::to_string(i));
        text += lines.back() + "\r\n";
    }
    dir.write("words", text);
    dir.write("meanings", text);
    LineList words;
    words.load(dir.file("words"));
    LineList meanings;
    meanings.loadLazily(dir.file("meanings"));
    LineList sparse;
    sparse.reloadSparse(dir.file("meanings"), 16);
    LineList compact;
    compact.reloadCompact(dir.file("words"));
    ASSERT_EQ(words.get(0), "line 0");

    std::string rewritten;
    const auto length = static_cast<size_t>(static_cast<long>(text.size()) + GetParam().second);
    while (rewritten.size() < length) rewritten += "zz" + std::to_string(rewritten.size()) + "\r\n";
    rewritten.resize(length);
    for (const char* name : {"words", "meanings"}) {
        // In place, as `cp` or a shell's `>` does: the same file, new bytes.
        std::ofstream file(dir.file(name), std::ios::binary | std::ios::out | std::ios::trunc);
        file << rewritten;
    }
    EXPECT_EQ(linesOf(words), lines);
    EXPECT_EQ(linesOf(meanings), lines);
    EXPECT_EQ(linesOf(sparse), lines);
    EXPECT_EQ(linesOf(compact), lines);

    words.load(dir.file("words"));  // the next load reads the new text
    EXPECT_EQ(words.count() == 0 ? std::string() : std::string(words.get(0)),
              rewritten.substr(0, rewritten.find('\r')));
}

INSTANTIATE_TEST_SUITE_P(Rewrites, FileChangedAfterLoadTest,
                         testing::Values(std::pair{"sameLength", 0L}, std::pair{"longer", 300000L},
                                         std::pair{"shorter", -100000L},
                                         std::pair{"empty", -228890L}),
                         [](const auto& param) { return std::string(param.param.first); });

#if !defined(_WIN32)
// A sysfs file says it holds a page of bytes and holds fewer: the list holds what it reads.
TEST(LineListTest, FileShorterThanItsStatedSizeLoadsWhatItHolds) {
    std::string name;
    for (const char* candidate : {"/sys/kernel/mm/transparent_hugepage/enabled", "/sys/power/state",
                                  "/sys/kernel/uevent_seqnum"}) {
        if (std::filesystem::is_regular_file(candidate)) name = candidate;
    }
    if (name.empty()) GTEST_SKIP() << "no sysfs file to read";
    const platform::Bytes bytes = platform::readFile(name);
    const std::string text(bytes.data(), bytes.size());
    LineList list;
    list.load(name);
    ASSERT_GE(list.count(), 1);
    EXPECT_EQ(list.get(0), text.substr(0, text.find('\n')));
}

// A file someone has open for writing while it loads is read, not seen in place, and the list
// keeps what it read when the writer goes on. (Windows reads no file that is open for writing.)
TEST(LineListTest, FileOpenForWritingDuringTheLoadKeepsTheLinesLoaded) {
    TempDir dir;
    dir.write("words", "one\r\ntwo\r\n");
    std::ofstream writer(dir.file("words"), std::ios::binary | std::ios::in | std::ios::out);
    LineList list;
    list.load(dir.file("words"));
    writer << "ONE";
    writer.flush();
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"one", "two"}));
}

// Someone opening a loaded file for writing is let through as soon as the list has a copy of its
// own, never kept waiting for the system's limit, though the thread that loaded it has ended: an
// open that will not wait is refused for a moment at most. The list keeps its lines.
TEST(LineListTest, AWriterIsLetThroughOnceTheListHasItsCopy) {
    TempDir dir;
    const Split text = numberedLines(50000, "\r\n");
    dir.write("words", text.bytes);
    LineList list;
    std::thread([&] { list.load(dir.file("words")); }).join();
    int fd = -1;
    for (int attempt = 0; attempt < 500 && fd < 0; ++attempt) {
        fd = ::open(dir.file("words").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            ASSERT_EQ(errno, EWOULDBLOCK);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ASSERT_GE(fd, 0) << "the writer was kept waiting";
    ASSERT_EQ(::write(fd, "XXXX", 4), 4);
    ::close(fd);
    EXPECT_EQ(linesOf(list), text.lines);
}
#endif
