#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/files/posix/posix_calls.h"
#include "platform/system/errors.h"
#include "test_support/expect_failure.h"
#include "test_support/temp_dir.h"

// Saving while someone who may rename inside the dictionary folder swaps folders, files and links
// there: nothing outside the folder is ever written, and a pair stays whole.
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr int kSaves = 300;

// Exchanges two names again and again, as fast as it can, until it goes out of scope.
class Swapper {
public:
    Swapper(const fs::path& first, const fs::path& second)
        : thread_([this, first, second] {
              while (!stop_) {
                  if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(),
                                  RENAME_EXCHANGE) == 0) {
                      ++swaps_;
                  }
              }
          }) {}
    Swapper(const Swapper&) = delete;
    Swapper& operator=(const Swapper&) = delete;
    ~Swapper() {
        stop_ = true;
        thread_.join();
    }
    long swaps() const { return swaps_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long> swaps_{0};
    std::thread thread_;
};

Names namesIn(const fs::path& folder) {
    Names found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Puts the real calls back when a test ends, whatever it replaced.
class RealCallsAfter {
public:
    ~RealCallsAfter() { platform::posix::calls = saved_; }

private:
    const platform::posix::Calls saved_ = platform::posix::calls;
};

// An openat in a folder that takes no new file, so that a save rewrites the file in place.
int refusesNewFiles(int folder, const char* path, int flags, mode_t mode) {
    if ((flags & O_CREAT) != 0) {
        errno = EACCES;
        return -1;
    }
    return ::openat(folder, path, flags, mode);
}

// The dictionary folder "home" and, beside it, "elsewhere" with a file of the user's.
class SaveRaceTest : public testing::Test {
protected:
    SaveRaceTest() {
        fs::create_directories(dir.path() / "home" / "sub");
        fs::create_directories(dir.path() / "elsewhere");
        dir.write("elsewhere/pos.qj", kUserFile);
        dir.write("elsewhere/idic.vux", kUserFile);
        dir.write("elsewhere/edic.vux", kUserFile);
    }

    fs::path home() const { return dir.path() / "home"; }

    void expectElsewhereUntouched() const {
        EXPECT_EQ(namesIn(dir.path() / "elsewhere"), (Names{"edic.vux", "idic.vux", "pos.qj"}));
        for (const char* name : {"pos.qj", "idic.vux", "edic.vux"}) {
            EXPECT_EQ(dir.read(std::string("elsewhere/") + name), kUserFile) << name;
        }
    }

    static constexpr const char* kUserFile = "the user's own\n";
    TempDir dir;
};

}  // namespace

// "home/pos.qj" leads into "home/sub", and "home/sublink" leads out of the folder; the two are
// exchanged while the window saves its place again and again.
TEST_F(SaveRaceTest, ASubfolderSwappedForALinkOutIsNeverWrittenThrough) {
    dir.write("home/sub/pos.qj", "100\r\n200\r\n");
    fs::create_symlink("sub/pos.qj", home() / "pos.qj");
    fs::create_symlink("../elsewhere", home() / "sublink");
    {
        Swapper swapper(home() / "sub", home() / "sublink");
        for (int save = 0; save < kSaves; ++save) {
            try {
                platform::writeFile((home() / "pos.qj").string(), "1\r\n2\r\n");
            } catch (const platform::EFCreateError&) {
                // Refused while the link stood in the folder's place: the user may save again.
            }
        }
        EXPECT_GT(swapper.swaps(), 0);
    }
    expectElsewhereUntouched();
    const fs::path sub = fs::is_symlink(home() / "sub") ? home() / "sublink" : home() / "sub";
    EXPECT_EQ(namesIn(sub), (Names{"pos.qj"}));
}

// The same swap while a pair is imported: each attempt replaces both files or neither.
TEST_F(SaveRaceTest, APairSavedThroughASwappedSubfolderStaysWholeInsideTheFolder) {
    fs::create_symlink("sub/idic.vux", home() / "idic.vux");
    fs::create_symlink("sub/edic.vux", home() / "edic.vux");
    fs::create_symlink("../elsewhere", home() / "sublink");
    {
        Swapper swapper(home() / "sub", home() / "sublink");
        for (int save = 0; save < kSaves; ++save) {
            const std::string words = "word " + std::to_string(save) + "\r\n";
            const std::string meanings = "meaning " + std::to_string(save) + "\r\n";
            const platform::FileContents pair[] = {{(home() / "idic.vux").string(), words},
                                                   {(home() / "edic.vux").string(), meanings}};
            try {
                platform::writeFilesTogether(pair);
            } catch (const platform::EFCreateError&) {
            }
        }
    }
    expectElsewhereUntouched();
    const fs::path sub = fs::is_symlink(home() / "sub") ? home() / "sublink" : home() / "sub";
    const Names names = namesIn(sub);
    if (names.empty()) return;  // no attempt got through, which is allowed
    ASSERT_EQ(names, (Names{"edic.vux", "idic.vux"}));
    const std::string words = TempDir::readFile(sub / "idic.vux");
    const std::string meanings = TempDir::readFile(sub / "edic.vux");
    EXPECT_EQ(words.substr(5), meanings.substr(8)) << "a pair from two different imports";
}

// In a folder that takes no new file, "pos.qj" is rewritten where it stands, while it is
// exchanged with a link to a file of the user's.
TEST_F(SaveRaceTest, AFileRewrittenInPlaceIsNeverALinkSwappedIn) {
    RealCallsAfter realCalls;
    dir.write("home/pos.qj", "100\r\n200\r\n");
    fs::create_symlink("../elsewhere/pos.qj", home() / "evil");
    platform::posix::calls.openat = refusesNewFiles;
    {
        Swapper swapper(home() / "pos.qj", home() / "evil");
        for (int save = 0; save < kSaves; ++save) {
            try {
                platform::writeFile((home() / "pos.qj").string(), "1\r\n2\r\n");
            } catch (const platform::EFCreateError&) {
            }
        }
    }
    expectElsewhereUntouched();
}

// A file with a second name elsewhere: the usual save gives the folder's name a file of its own
// and leaves the other name's file alone; rewriting in place would change both, so it is refused.
TEST_F(SaveRaceTest, AHardLinkedFileIsNeverRewrittenInPlace) {
    for (const bool folderTakesNewFiles : {true, false}) {
        SCOPED_TRACE(folderTakesNewFiles ? "replaced" : "in place");
        RealCallsAfter realCalls;
        fs::remove(home() / "pos.qj");
        fs::create_hard_link(dir.path() / "elsewhere" / "pos.qj", home() / "pos.qj");
        const std::string name = (home() / "pos.qj").string();
        if (folderTakesNewFiles) {
            platform::writeFile(name, "1\r\n2\r\n");
            EXPECT_EQ(dir.read("home/pos.qj"), "1\r\n2\r\n");
        } else {
            platform::posix::calls.openat = refusesNewFiles;
            EXPECT_FAILURE(platform::writeFile(name, "1\r\n2\r\n"), platform::EFCreateError,
                           "Cannot create file \"" + name +
                               "\". It has another name (a hard link), and its folder takes no "
                               "new file in its place");
            EXPECT_EQ(dir.read("home/pos.qj"), kUserFile);
        }
        expectElsewhereUntouched();
    }
}

// A save killed half way leaves its hidden temporary file; the next save of that file removes
// it, and keeps the files that only look alike and the temporary file of a save still under way.
TEST_F(SaveRaceTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
    const std::string name = (home() / "pos.qj").string();
    const pid_t child = ::fork();
    if (child == 0) {
        // Staged and never put in place or removed: the process ends as if killed.
        new platform::StagedFile(name, "killed\r\n");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(namesIn(home()).size(), 2u);  // "sub" and the leftover
    dir.write("home/.pos.qj.backup", "mine");
    dir.write("home/.idic.vux.saving-Ab12Cd", "another file's");

    platform::writeFile(name, "1\r\n2\r\n");
    EXPECT_EQ(namesIn(home()),
              (Names{".idic.vux.saving-Ab12Cd", ".pos.qj.backup", "pos.qj", "sub"}));

    platform::StagedFile underWay(name, "3\r\n4\r\n");
    platform::writeFile(name, "5\r\n6\r\n");
    underWay.putInPlace();
    EXPECT_EQ(dir.read("home/pos.qj"), "3\r\n4\r\n");
}
