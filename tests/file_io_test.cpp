/*
 * Checks reading and writing whole files against real ones, in a temporary folder made anew for
 * each test. A read must give the bytes as stored or throw; a write must leave either the complete
 * new contents or what was there before, with no temporary file beside it. Most failures are
 * compared by exception type and full message, with reasons that vary by system taken from
 * platform::reasonText. The POSIX part adds special files, symbolic links and permissions: a table
 * describes the links, which SetUp creates before each save, and folder permissions are tried in a
 * child process that has given up root's rights.
 */
#include "platform/files/file_io.h"

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "test_support/expect_failure.h"
#include "test_support/temp_dir.h"

// A byte order mark, a CR LF and a NUL must all come through: nothing is decoded, translated or
// cut short.
TEST(FileIoTest, ReadsBytesUnchanged) {
    TempDir dir;
    // The literal is in two pieces because a hex escape takes in every hex digit that follows:
    // joined, \xBF and the "a" would be read as one escape.
    const std::string bytes(
        "\xEF\xBB\xBF"
        "a\r\n\0b",
        7);
    dir.write("f", bytes);
    const platform::Bytes read = platform::readFile(dir.file("f"));
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
}

TEST(FileIoTest, MissingFileNamesFullPathAndReason) {
    TempDir dir;
    EXPECT_FAILURE(platform::readFile(dir.file("idic.vux")), platform::EFOpenError,
                   "Cannot open file \"" + (dir.path() / "idic.vux").string() + "\". " +
                       platform::reasonText(platform::FileFailure::NoSuchFile));
    // Lets a caller tell a file that is not there from one that cannot be read.
    EXPECT_TRUE(platform::fileMissing(dir.file("idic.vux")));
}

TEST(FileIoTest, FolderIsNotAFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("edic.vux"));
    // The name is taken, so the file does not count as missing even though reading it fails.
    EXPECT_FALSE(platform::fileMissing(dir.file("edic.vux")));
    EXPECT_FAILURE(platform::readFile(dir.file("edic.vux")), platform::EFOpenError,
                   "Cannot open file \"" + (dir.path() / "edic.vux").string() + "\". " +
                       platform::reasonText(platform::FileFailure::IsAFolder));
}

TEST(FileIoTest, WriteReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    // Longer than the new contents, so a write over the old bytes that did not shorten the file
    // would leave a tail.
    dir.write("pos.qj", "old contents that are longer\r\n");
    platform::writeFile(dir.file("pos.qj"), "1\r\n");
    EXPECT_EQ(dir.read("pos.qj"), "1\r\n");
    // Counts the folder's entries: a forgotten temporary file would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileIoTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    // A folder cannot be replaced by a file; as root, permissions would not stop the write.
    std::filesystem::create_directories(dir.file("pos.qj/inner"));
    EXPECT_FAILURE(platform::writeFile(dir.file("pos.qj"), "1\r\n2\r\n"), platform::EFCreateError,
                   "Cannot create file \"" + (dir.path() / "pos.qj").string() + "\". " +
                       platform::reasonText(platform::FileFailure::IsAFolder));
    // The inner folder shows that the old one was not removed to make room.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("pos.qj/inner")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileIoTest, WriteIntoMissingFolderFails) {
    TempDir dir;
    // Writing does not create the folder, and the reason names the folder as missing, not the
    // file.
    EXPECT_FAILURE(platform::writeFile(dir.file("nowhere/pos.qj"), ""), platform::EFCreateError,
                   "Cannot create file \"" + (dir.path() / "nowhere" / "pos.qj").string() + "\". " +
                       platform::reasonText(platform::FileFailure::NoSuchFolder));
}

#if !defined(_WIN32)
// The POSIX file types and permissions; the Windows sharing and read-only rules have tests of
// their own.
// Things that are not regular files fail at once, without waiting for a writer or reading a
// device's endless bytes.
struct SpecialFile {
    const char* name;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing.
    void (*make)(const char* path);
    // Only the end of the message; the test puts the path before it.
    const char* reason;
};

void PrintTo(const SpecialFile& value, std::ostream* out) {
    *out << value.name;
}

class SpecialFileTest : public testing::TestWithParam<SpecialFile> {};

// Opening a FIFO that has no writer would block, and /dev/zero never ends, so a reader that did
// not look at the file's type first would hang here instead of failing.
TEST_P(SpecialFileTest, FailsAtOnceWithAReason) {
    TempDir dir;
    GetParam().make(dir.file("idic.vux").c_str());
    EXPECT_FAILURE(
        platform::readFile(dir.file("idic.vux")), platform::EFOpenError,
        "Cannot open file \"" + (dir.path() / "idic.vux").string() + "\". " + GetParam().reason);
}

// The device is reached through a link, since making a device node needs root; the reason is
// therefore that of the link's target.
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialFileTest,
    testing::Values(
        SpecialFile{"fifo", [](const char* path) { ASSERT_EQ(::mkfifo(path, 0600), 0); },
                    "Is a named pipe"},
        SpecialFile{"device",
                    [](const char* path) { std::filesystem::create_symlink("/dev/zero", path); },
                    "Is a device"},
        SpecialFile{"folder", [](const char* path) { std::filesystem::create_directory(path); },
                    "Is a directory"}),
    [](const auto& test) { return test.param.name; });

TEST(FileIoTest, FileLargerThanAskedForFailsBeforeReading) {
    TempDir dir;
    // Sparse: 100 GiB of nothing, which reading would take minutes and all memory.
    dir.write("idic.vux", "");
    // The cast makes the shift 64 bits wide, as 100 << 30 does not fit in an int. The file's
    // 107,374,182,400 bytes are far over the limit of 4,294,967,296 given below.
    std::filesystem::resize_file(dir.file("idic.vux"), std::uintmax_t{100} << 30);
    EXPECT_THROW(platform::readFile(dir.file("idic.vux"), std::uint64_t{1} << 32),
                 platform::EOutOfResources);
}

TEST(FileIoTest, SaveThroughALinkWritesItsTarget) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    dir.write("real/pos.qj", "old\r\n");
    // A relative target is resolved from the folder that holds the link, so pos.qj leads to
    // link.qj and that to real/pos.qj.
    std::filesystem::create_symlink("real/pos.qj", dir.file("link.qj"));
    std::filesystem::create_symlink("link.qj", dir.file("pos.qj"));  // a link to a link
    platform::writeFile(dir.file("pos.qj"), "1\r\n2\r\n");
    // Renaming a new file onto the name as given would have replaced the link and left the real
    // file old.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("pos.qj")));
    EXPECT_EQ(dir.read("real/pos.qj"), "1\r\n2\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("real")), {}), 1);
}

// Links in the dictionary folder "home", which has a subfolder "sub"; "elsewhere", beside it,
// holds a file of the user's and an empty folder. A link may lead anywhere in "home" but not
// out of it: a save through it would replace or create a file the program has no business with.
struct LinkedSave {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // made in order: "@" is the test's
                                                             // folder in a target
    std::string written;  // the file the bytes go to, or empty when the save is refused
    // The name passed to writeFile. It comes last with a default, so a row names it only when the
    // folder itself is reached through a link.
    std::string given = "home/pos.qj";
};

void PrintTo(const LinkedSave& value, std::ostream* out) {
    *out << value.name;
}

class LinkedSaveTest : public testing::TestWithParam<LinkedSave> {
protected:
    // The folders come first, as a link can be created only in a folder that exists. Its target
    // need not exist, which the rows with x.desktop rely on.
    void SetUp() override {
        std::filesystem::create_directories(dir.file("home/sub"));
        std::filesystem::create_directories(dir.file("elsewhere/autostart"));
        dir.write("elsewhere/bashrc", kUserFile);
        for (const auto& [link, target] : GetParam().links) {
            std::filesystem::create_symlink(targetOf(target), dir.file(link));
        }
    }

    // Turns "@/home/sub/pos.qj" into an absolute path in this test's folder, which is not known
    // when the table is written. Other targets stay as they are, and relative ones resolve from
    // the link's own folder.
    std::string targetOf(const std::string& target) const {
        return target.starts_with('@') ? dir.path().string() + target.substr(1) : target;
    }

    static constexpr const char* kUserFile = "line 1\nline 2\nline 3\n";
    TempDir dir;
};

TEST_P(LinkedSaveTest, WritesOnlyInsideTheFolder) {
    const std::string given = dir.file(GetParam().given);
    if (GetParam().written.empty()) {
        // The message names the path as given, not the place the link leads to.
        EXPECT_FAILURE(
            platform::writeFile(given, "1\r\n2\r\n"), platform::EFCreateError,
            "Cannot create file \"" + given + "\". It is a link to a file outside its folder");
    } else {
        platform::writeFile(given, "1\r\n2\r\n");
        EXPECT_EQ(dir.read(GetParam().written), "1\r\n2\r\n");
    }
    // Checked for accepted and refused saves alike.
    EXPECT_EQ(dir.read("elsewhere/bashrc"), kUserFile);
    // The two entries are bashrc and autostart. A created x.desktop, or a temporary file left out
    // there, would make 3.
    EXPECT_EQ(
        std::distance(std::filesystem::recursive_directory_iterator(dir.file("elsewhere")), {}), 2);
    // read_symlink gives the stored target without following it, and throws if the name is no
    // longer a link, so this shows that no link was replaced or redirected.
    for (const auto& [link, target] : GetParam().links) {
        EXPECT_EQ(std::filesystem::read_symlink(dir.file(link)), targetOf(target)) << link;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkedSaveTest,
    testing::Values(
        LinkedSave{"intoSubfolder", {{"home/pos.qj", "sub/pos.qj"}}, "home/sub/pos.qj"},
        LinkedSave{
            "absoluteIntoSubfolder", {{"home/pos.qj", "@/home/sub/pos.qj"}}, "home/sub/pos.qj"},
        LinkedSave{"outAndBackIn", {{"home/pos.qj", "../home/sub/pos.qj"}}, "home/sub/pos.qj"},
        LinkedSave{"folderReachedThroughALink",
                   {{"alias", "home"}, {"home/pos.qj", "@/home/sub/pos.qj"}},
                   "home/sub/pos.qj",
                   "alias/pos.qj"},
        LinkedSave{"targetNamedThroughALinkToTheFolder",
                   {{"alias", "home"}, {"home/pos.qj", "@/alias/sub/pos.qj"}},
                   "home/sub/pos.qj"},
        LinkedSave{"fileOutside", {{"home/pos.qj", "@/elsewhere/bashrc"}}, ""},
        LinkedSave{"fileOutsideNamedRelatively", {{"home/pos.qj", "../elsewhere/bashrc"}}, ""},
        LinkedSave{"missingFileOutside", {{"home/pos.qj", "@/elsewhere/autostart/x.desktop"}}, ""},
        LinkedSave{"outsideAfterAHopInside",
                   {{"home/link.qj", "../elsewhere/bashrc"}, {"home/pos.qj", "link.qj"}},
                   ""},
        LinkedSave{"throughALinkedSubfolder",
                   {{"home/out", "../elsewhere"}, {"home/pos.qj", "out/bashrc"}},
                   ""},
        LinkedSave{"missingFileThroughALinkedSubfolder",
                   {{"home/out", "@/elsewhere/autostart"}, {"home/pos.qj", "out/x.desktop"}},
                   ""},
        LinkedSave{
            "upOutOfASubfolder", {{"home/pos.qj", "sub/../../elsewhere/autostart/x.desktop"}}, ""}),
    [](const auto& test) { return test.param.name; });

// Replacing a file by renaming needs write permission on the folder only, so the write has to heed
// the file's own mode. The test stays in its own process, so the refusal must come even when it
// runs as root.
TEST(FileIoTest, ReadOnlyFileIsNeverReplaced) {
    TempDir dir;
    dir.write("pos.qj", "100\r\n200\r\n");
    std::filesystem::permissions(dir.file("pos.qj"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
    EXPECT_FAILURE(
        platform::writeFile(dir.file("pos.qj"), "1\r\n2\r\n"), platform::EFCreateError,
        "Cannot create file \"" + (dir.path() / "pos.qj").string() + "\". Permission denied");
    EXPECT_EQ(dir.read("pos.qj"), "100\r\n200\r\n");
}

// Runs `body` in a child process as a user without the superuser's rights (nobody, when the
// tests run as root), so that folder permissions apply; returns what it returned.
int asOrdinaryUser(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because after setuid the process may no longer change it. Status
        // 100 tells a failure to give up the rights from the small numbers the bodies return.
        // _exit skips destructors and exit handlers, so the child does not remove the parent's
        // temporary folder or flush its buffered output a second time.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only the low 8 bits of an exit status survive, so a body should return 0 to 255; -1 means
    // the child did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileIoTest, FolderThatTakesNoNewFileStillLetsAWritableFileBeRewritten) {
    TempDir dir;
    dir.write("pos.qj", "a longer old content\r\n");
    dir.write("locked.qj", "kept\r\n");
    // Open to everyone, since the child may run as a user who does not own the file.
    std::filesystem::permissions(dir.file("pos.qj"), std::filesystem::perms::all);
    std::filesystem::permissions(dir.file("locked.qj"), std::filesystem::perms::owner_read);
    // Mode 0755: when the tests run as root, the child can enter the folder but neither create nor
    // rename anything in it, so the file has to be rewritten in place.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                        std::filesystem::perms::others_exec);
    EXPECT_EQ(asOrdinaryUser([&dir] {
                  try {
                      platform::writeFile(dir.file("pos.qj"), "1\r\n2\r\n");
                  } catch (const platform::Exception&) {
                      return 1;
                  }
                  return 0;
              }),
              0);
    EXPECT_EQ(dir.read("pos.qj"), "1\r\n2\r\n");
    // 0 is the expected refusal, 2 a refusal for another reason, and 1 a write that went through.
    EXPECT_EQ(asOrdinaryUser([&dir] {
                  try {
                      platform::writeFile(dir.file("locked.qj"), "1\r\n");
                  } catch (const platform::EFCreateError& e) {
                      return e.message().ends_with(". Permission denied") ? 0 : 2;
                  }
                  return 1;
              }),
              0);
    // The refusal must come before the old contents are cut off.
    EXPECT_EQ(dir.read("locked.qj"), "kept\r\n");
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
}
#endif
