/*
 * Checks how the program's folders are chosen, tested and filled: the per-user folder from the
 * environment, the first usable one of several candidates, the signs of a dictionary folder, and
 * the copying of sample files into the user's folder. Tables drive the environment and
 * dictionary-folder cases; the rest work on real files in a temporary folder. Symbolic links,
 * dangling ones above all, recur throughout, because a name can be taken even when nothing can be
 * opened through it.
 */
#include "platform/files/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/files/file_io.h"
#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "test_support/expect_failure.h"
#include "test_support/temp_dir.h"

namespace {

// One environment and the folder it must lead to. The name serves both as the test's suffix and as
// the printed value, so it must be unique in the table and hold only letters, digits or
// underscores.
struct UserFolderCase {
    const char* name;
    platform::UserEnvironment environment;
    std::string folder;  // empty: no folder can be named
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct; without it a failure would print the case as raw bytes.
void PrintTo(const UserFolderCase& value, std::ostream* out) {
    *out << value.name;
}

class UserFolderTest : public testing::TestWithParam<UserFolderCase> {};

TEST_P(UserFolderTest, FollowsTheXdgRules) {
    const UserFolderCase& c = GetParam();
    // An empty folder selects the failure check, so a table row cannot expect an empty string as a
    // successful result.
    if (!c.folder.empty()) {
        EXPECT_EQ(platform::userFolder(c.environment), c.folder);
        return;
    }
    EXPECT_FAILURE(platform::userFolder(c.environment), platform::ENoUserFolder,
                   "Cannot find the per-user folder: neither XDG_DATA_HOME nor HOME is an absolute "
                   "path");
}

// An absolute XDG_DATA_HOME wins over HOME, and a relative one counts as unset: "data" with HOME
// "/home/ay" gives "/home/ay/.local/share/marudin". The trailing slash of "/srv/data/" must not be
// doubled in the result.
INSTANTIATE_TEST_SUITE_P(
    Table, UserFolderTest,
    testing::Values(
        UserFolderCase{"homeOnly", {{"HOME", "/home/ay"}}, "/home/ay/.local/share/marudin"},
        UserFolderCase{"dataHome",
                       {{"HOME", "/home/ay"}, {"XDG_DATA_HOME", "/srv/data"}},
                       "/srv/data/marudin"},
        UserFolderCase{"dataHomeWithoutHome",
                       {{"HOME", ""}, {"XDG_DATA_HOME", "/srv/data/"}},
                       "/srv/data/marudin"},
        UserFolderCase{"relativeDataHomeIsIgnored",
                       {{"HOME", "/home/ay"}, {"XDG_DATA_HOME", "data"}},
                       "/home/ay/.local/share/marudin"},
        UserFolderCase{"nothing", {}, ""},
        UserFolderCase{"relativeHome", {{"HOME", "home/ay"}}, ""}),
    [](const auto& test) { return test.param.name; });

TEST(FileInTest, JoinsOrKeepsTheNameRelative) {
    // An empty folder adds no separator; "/pos.qj" would point at the root instead of the current
    // folder.
    EXPECT_EQ(platform::fileIn("", "pos.qj"), "pos.qj");
    EXPECT_EQ(platform::fileIn("/d", "pos.qj"), "/d/pos.qj");
    EXPECT_EQ(platform::fileIn("/d/", "pos.qj"), "/d/pos.qj");
    EXPECT_EQ(platform::fileIn("d", "idic.vux"), "d/idic.vux");
}

TEST(CheckFolderTest, NamesWhatIsWrongByItsFullPath) {
    TempDir dir;
    dir.write("file", "x");
    EXPECT_NO_THROW(platform::checkFolder("."));
    EXPECT_FAILURE(platform::checkFolder(dir.file("missing")), platform::EFOpenError,
                   "Cannot open file \"" + (dir.path() / "missing").string() +
                       "\". No such file or directory");
    EXPECT_FAILURE(platform::checkFolder(dir.file("file")), platform::EFOpenError,
                   "Cannot open file \"" + (dir.path() / "file").string() + "\". " +
                       platform::reasonText(platform::FileFailure::NotAFolder));
}

TEST(FirstFolderTest, SkipsWhatIsMissingOrNotAFolder) {
    TempDir dir;
    dir.write("file", "x");
    std::filesystem::create_directory(dir.path() / "b");
    // The order is what is tested: "." is a folder too, but "b" stands before it and must win.
    const std::string candidates[] = {dir.file("missing"), dir.file("file"), dir.file("b"), "."};
    EXPECT_EQ(platform::firstFolder(candidates), dir.file("b"));
    // Only the first two candidates are passed, neither of them a folder, and the answer is an
    // empty string rather than an exception.
    EXPECT_EQ(platform::firstFolder(std::span(candidates, 2)), "");
}

// One thing placed in an otherwise empty folder, and whether that makes it a dictionary folder.
// With file null, linkedTo has no effect.
struct HoldsProgramFilesCase {
    const char* name;
    const char* file;      // made in the folder; nullptr: nothing
    const char* linkedTo;  // nullptr: a plain file; otherwise the file is a link to this
    bool holds;
};

void PrintTo(const HoldsProgramFilesCase& value, std::ostream* out) {
    *out << value.name;
}

class HoldsProgramFilesTest : public testing::TestWithParam<HoldsProgramFilesCase> {};

// Any one of the program's names makes a dictionary folder, even a link to nothing, so that a
// missing file is reported there instead of another folder being read in silence.
TEST_P(HoldsProgramFilesTest, AnyOfTheProgramsNamesMakesADictionaryFolder) {
    const HoldsProgramFilesCase& c = GetParam();
    TempDir dir;
    // The file is left empty because the name alone has to decide.
    if (c.file != nullptr && c.linkedTo == nullptr) dir.write(c.file, "");
    if (c.file != nullptr && c.linkedTo != nullptr) {
        // create_symlink does not need its target to exist, which is how the dangling cases are
        // made. A relative target is resolved from the link's own folder, so "." makes eziv.vux
        // point back at the temporary folder.
        std::filesystem::create_symlink(c.linkedTo, dir.path() / c.file);
    }
    EXPECT_EQ(platform::holdsProgramFiles(dir.path().string()), c.holds);
    if (c.file != nullptr) {
        // Holds for the dangling links as well, so nameTaken has to look at the link itself; a
        // check that followed it would report nothing there.
        EXPECT_TRUE(platform::nameTaken(dir.file(c.file)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HoldsProgramFilesTest,
    testing::Values(
        HoldsProgramFilesCase{"empty", nullptr, nullptr, false},
        HoldsProgramFilesCase{"otherFile", "notes.txt", nullptr, false},
        HoldsProgramFilesCase{"danglingOtherLink", "notes.txt", "/nonexistent/x", false},
        HoldsProgramFilesCase{"wordFile", "idic.vux", nullptr, true},
        HoldsProgramFilesCase{"meaningFileOnly", "iziv.vux", nullptr, true},
        HoldsProgramFilesCase{"pictureOnly", "fn0001.bmp", nullptr, true},
        HoldsProgramFilesCase{"positionOnly", "pos.qj", nullptr, true},
        HoldsProgramFilesCase{"danglingWordFile", "idic.vux", "/nonexistent/media/idic.vux", true},
        HoldsProgramFilesCase{"danglingPosition", "pos.qj", "/nonexistent/pos.qj", true},
        HoldsProgramFilesCase{"linkToAFolder", "eziv.vux", ".", true}),
    [](const auto& test) { return test.param.name; });

TEST(NameTakenTest, OnlyANamePlainlyNotThereIsFree) {
    TempDir dir;
    dir.write("file", "x");
    EXPECT_FALSE(platform::nameTaken(dir.file("missing")));
    // Here the parent is missing too, which still counts as a free name, not as an error.
    EXPECT_FALSE(platform::nameTaken(dir.file("missing/below")));
    EXPECT_FALSE(platform::nameTaken(dir.file("file/below")));  // a file is no folder
    EXPECT_TRUE(platform::nameTaken(dir.file("file")));
    EXPECT_TRUE(platform::nameTaken(dir.path().string()));
}

// An installed data folder with the sample files, and a home with nothing in it yet.
class SeedFolderTest : public testing::Test {
protected:
    // Runs after the members are initialized, so source is already set. Only the source side is
    // made; user and its parents do not exist until a test or seedFolder creates them.
    void SetUp() override {
        std::filesystem::create_directories(source);
        for (const char* name : platform::kSeedFiles) {
            // Each file's content carries its own name, so a copy that ended up under the wrong
            // name would be noticed.
            dir.write(std::string("share/marudin/") + name, std::string("sample ") + name);
        }
    }

    // A set makes the comparison independent of the order in which the folder is listed. Links are
    // counted by their own names, whether or not they lead anywhere.
    static std::set<std::string> filesIn(const std::string& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Must stay declared before user and source, whose initializers call dir.path(); members are
    // initialized in declaration order.
    TempDir dir;
    const std::string user = (dir.path() / "home/.local/share/marudin").string();
    const std::string source = (dir.path() / "share/marudin").string();
};

TEST_F(SeedFolderTest, MakesTheFolderAndCopiesEverySampleFile) {
    platform::seedFolder(user, source, platform::kSeedFiles);
    EXPECT_EQ(filesIn(user), (std::set<std::string>{"idic.vux", "edic.vux", "eziv.vux", "iziv.vux",
                                                    "fn0001.bmp"}));
    for (const char* name : platform::kSeedFiles) {
        EXPECT_EQ(TempDir::readFile(user + "/" + name), std::string("sample ") + name);
    }
}

TEST_F(SeedFolderTest, NeverReplacesTheUsersFiles) {
    std::filesystem::create_directories(user);
    TempDir::writeFile(user + "/idic.vux", "my own words\r\n");
    TempDir::writeFile(user + "/fn0001.bmp", "");  // even an empty file is theirs
    TempDir::writeFile(user + "/pos.qj", "10\r\n20\r\n");
    // A link to nothing still occupies the name: it must neither be replaced by the sample nor be
    // followed to create a file elsewhere.
    std::filesystem::create_symlink("/nonexistent/elsewhere", user + "/eziv.vux");
    platform::seedFolder(user, source, platform::kSeedFiles);
    EXPECT_EQ(TempDir::readFile(user + "/idic.vux"), "my own words\r\n");
    EXPECT_EQ(TempDir::readFile(user + "/fn0001.bmp"), "");
    EXPECT_EQ(TempDir::readFile(user + "/pos.qj"), "10\r\n20\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(user + "/eziv.vux"));
    // edic.vux was the user's missing file, so it is filled in although its neighbours were kept.
    EXPECT_EQ(TempDir::readFile(user + "/edic.vux"), "sample edic.vux");
    // Seeding again, as every start does, changes nothing and leaves no temporary file.
    TempDir::writeFile(user + "/edic.vux", "edited");
    platform::seedFolder(user, source, platform::kSeedFiles);
    EXPECT_EQ(TempDir::readFile(user + "/edic.vux"), "edited");
    // The five sample names, one of them the link, plus the user's pos.qj make six; a leftover
    // temporary file would make seven.
    EXPECT_EQ(filesIn(user).size(), 6u);
}

TEST_F(SeedFolderTest, SkipsWhatTheSourceLacks) {
    std::filesystem::remove(source + "/fn0001.bmp");
    platform::seedFolder(user, source, platform::kSeedFiles);
    // One of the five samples is gone from the source, so four arrive and the lack is not an
    // error.
    EXPECT_EQ(filesIn(user).size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(user + "/fn0001.bmp"));
}

TEST_F(SeedFolderTest, FailuresNameThePathThatCouldNotBeMade) {
    // A plain file now stands where the first folder of the user's path would have to be made. The
    // message still names the whole user path, not the file in the way.
    dir.write("home", "a file where the home folder should be");
    EXPECT_FAILURE(platform::seedFolder(user, source, platform::kSeedFiles),
                   platform::EFCreateError,
                   "Cannot create file \"" + user + "\". " +
                       platform::reasonText(platform::FileFailure::NotAFolder));
    std::filesystem::remove(dir.path() / "home");
    // These three steps leave a folder under the name idic.vux in the source. Unlike a missing
    // sample, which is skipped, one that exists but cannot be read as a file is an error, and it
    // is reported as a failed open of the source path rather than a failed create.
    std::filesystem::create_directory(source + "/idic.vux.d");
    std::filesystem::remove(source + "/idic.vux");
    std::filesystem::rename(source + "/idic.vux.d", source + "/idic.vux");
    EXPECT_FAILURE(platform::seedFolder(user, source, platform::kSeedFiles), platform::EFOpenError,
                   "Cannot open file \"" + source + "/idic.vux\". Is a directory");
}

// A link to a folder that is not there, as to a disk not mounted, is named for what it is,
// whether it is the folder itself or one above it.
TEST_F(SeedFolderTest, ALinkToNothingIsNamedAsSuch) {
    const std::string home = (dir.path() / "home").string();
    std::filesystem::create_directories(home + "/.local/share");
    // First case: the user folder itself is the dangling link, while its parents are real.
    std::filesystem::create_symlink("/nonexistent/media/marudin", user);
    EXPECT_FAILURE(
        platform::seedFolder(user, source, platform::kSeedFiles), platform::EFCreateError,
        "Cannot create file \"" + user + "\". It is a link to a folder that does not exist");
    // remove deletes the link, not its target. It has to go first, because the next line can
    // remove the share folder only when it is empty.
    std::filesystem::remove(user);
    std::filesystem::remove(home + "/.local/share");
    std::filesystem::create_symlink("/nonexistent/media/share", home + "/.local/share");
    // Second case: the link is one level up, and the message names that link instead of the user
    // folder below it, which shows where the path breaks.
    EXPECT_FAILURE(platform::seedFolder(user, source, platform::kSeedFiles),
                   platform::EFCreateError,
                   "Cannot create file \"" + home +
                       "/.local/share\". It is a link to a folder that does not exist");
    // A link to a folder that is there is followed, as before.
    std::filesystem::remove(home + "/.local/share");
    std::filesystem::create_directory(dir.path() / "elsewhere");
    std::filesystem::create_symlink(dir.path() / "elsewhere", home + "/.local/share");
    platform::seedFolder(user, source, platform::kSeedFiles);
    // Read by the real path rather than through the link, which proves that the marudin folder was
    // made inside the link's target.
    EXPECT_EQ(TempDir::readFile(dir.path() / "elsewhere/marudin/idic.vux"), "sample idic.vux");
}

}  // namespace
