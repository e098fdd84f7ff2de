#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files/file_io.h"
#include "platform/files/posix/posix_calls.h"
#include "platform/system/errors.h"
#include "test_support/expect_failure.h"
#include "test_support/temp_dir.h"

// Saving when a system call fails: the calls that saving makes are replaced, one at a time, by
// ones that fail as a full disk, a lost device or a signal would make them fail.
namespace {

using platform::posix::Calls;

const std::string kOld = "100\r\n200\r\nkeep me\r\n";
const std::string kLonger = "401\r\n665\r\nkeep me\r\nand me\r\n";

// The errno that a replaced call fails with.
int failure = 0;

template <typename Result, typename... Arguments>
Result fails(Arguments...) {
    errno = failure;
    return -1;
}

// A posix_fallocate that answers `error`.
template <int error>
int answers(int, off_t, off_t) {
    return error;
}

// An openat in a folder that takes no new file.
int refusesNewFiles(int folder, const char* path, int flags, mode_t mode) {
    if ((flags & O_CREAT) != 0) {
        errno = EACCES;
        return -1;
    }
    return ::openat(folder, path, flags, mode);
}

// What the interrupted write has done so far.
bool interrupted = false;
int interruptions = 0;

// Puts the real calls back when a test ends, whatever it replaced.
class RealCallsAfter {
public:
    ~RealCallsAfter() { platform::posix::calls = saved_; }

private:
    const Calls saved_ = platform::posix::calls;
};

long long filesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

std::string cannotCreate(const TempDir& dir, const std::string& reason) {
    return "Cannot create file \"" + (dir.path() / "pos.qj").string() + "\". " + reason;
}

}  // namespace

struct FailingCall {
    const char* name;
    void (*replace)(Calls& calls);
    int error;
};

void PrintTo(const FailingCall& value, std::ostream* out) {
    *out << value.name;
}

class FailingCallTest : public testing::TestWithParam<FailingCall> {
protected:
    RealCallsAfter realCalls;
    TempDir dir;
};

TEST_P(FailingCallTest, KeepsTheOldFileAndLeavesNoTemporary) {
    dir.write("pos.qj", kOld);
    failure = GetParam().error;
    GetParam().replace(platform::posix::calls);
    EXPECT_FAILURE(platform::writeFile(dir.file("pos.qj"), "1\r\n2\r\n"), platform::EFCreateError,
                   cannotCreate(dir, platform::systemReason(GetParam().error)));
    EXPECT_EQ(dir.read("pos.qj"), kOld);
    EXPECT_EQ(filesIn(dir.path()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailingCallTest,
    testing::Values(
        FailingCall{"write",
                    [](Calls& calls) { calls.write = fails<ssize_t, int, const void*, size_t>; },
                    ENOSPC},
        FailingCall{"fchmod", [](Calls& calls) { calls.fchmod = fails<int, int, mode_t>; }, EPERM},
        FailingCall{"fsync", [](Calls& calls) { calls.fsync = fails<int, int>; }, EIO},
        // The descriptor is gone all the same, as after a real failed close.
        FailingCall{"close",
                    [](Calls& calls) {
                        calls.close = [](int fd) {
                            ::close(fd);
                            return fails<int>();
                        };
                    },
                    EDQUOT},
        FailingCall{
            "rename",
            [](Calls& calls) { calls.renameat = fails<int, int, const char*, int, const char*>; },
            EXDEV}),
    [](const auto& test) { return test.param.name; });

class SaveCallTest : public testing::Test {
protected:
    RealCallsAfter realCalls;
    TempDir dir;
};

TEST_F(SaveCallTest, InterruptedAndShortWritesGoOn) {
    dir.write("pos.qj", kOld);
    interrupted = false;
    interruptions = 0;
    // Every write is interrupted once by a signal, then takes two bytes at most.
    platform::posix::calls.write = [](int fd, const void* bytes, size_t count) -> ssize_t {
        interrupted = !interrupted;
        if (interrupted) {
            ++interruptions;
            errno = EINTR;
            return -1;
        }
        return ::write(fd, bytes, std::min<size_t>(count, 2));
    };
    platform::writeFile(dir.file("pos.qj"), "401\r\n665\r\nnote\r\n");
    EXPECT_EQ(dir.read("pos.qj"), "401\r\n665\r\nnote\r\n");
    EXPECT_EQ(interruptions, 8);  // one for every two bytes
    EXPECT_EQ(filesIn(dir.path()), 1);
}

// The folder takes no new file, so the file is rewritten where it stands: room for a longer file
// is reserved first, and a reservation that fails leaves the file as it was.
struct InPlace {
    const char* name;
    std::string old;
    std::string bytes;
    int (*reserve)(int fd, off_t offset, off_t length);
    int error;  // 0 when the save succeeds
};

void PrintTo(const InPlace& value, std::ostream* out) {
    *out << value.name;
}

class InPlaceTest : public testing::TestWithParam<InPlace> {
protected:
    RealCallsAfter realCalls;
    TempDir dir;
};

TEST_P(InPlaceTest, SavesOrKeepsTheFileAsItWas) {
    dir.write("pos.qj", GetParam().old);
    failure = EACCES;
    platform::posix::calls.openat = refusesNewFiles;
    platform::posix::calls.posix_fallocate = GetParam().reserve;
    if (GetParam().error == 0) {
        platform::writeFile(dir.file("pos.qj"), GetParam().bytes);
        EXPECT_EQ(dir.read("pos.qj"), GetParam().bytes);
    } else {
        EXPECT_FAILURE(platform::writeFile(dir.file("pos.qj"), GetParam().bytes),
                       platform::EFCreateError,
                       cannotCreate(dir, platform::systemReason(GetParam().error)));
        EXPECT_EQ(dir.read("pos.qj"), GetParam().old);
    }
    EXPECT_EQ(filesIn(dir.path()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InPlaceTest,
    testing::Values(
        InPlace{"reserved", kOld, kLonger, ::posix_fallocate, 0},
        InPlace{"noSpace", kOld, kLonger, answers<ENOSPC>, ENOSPC},
        // Some room was taken before the disk filled up: the file goes back to its length.
        InPlace{"noSpaceAfterSomeRoom", kOld, kLonger,
                [](int fd, off_t, off_t length) {
                    return ::ftruncate(fd, length - 1) == 0 ? ENOSPC : errno;
                },
                ENOSPC},
        // A file system that cannot reserve room: the file is grown and written as before.
        InPlace{"cannotReserve", kOld, kLonger, answers<EOPNOTSUPP>, 0},
        InPlace{"cannotReserveHere", kOld, kLonger, answers<EINVAL>, 0},
        // No room is needed for a file that does not grow.
        InPlace{"sameLength", kOld, "401\r\n665\r\nkeep it\r\n", answers<ENOSPC>, 0},
        InPlace{"shorter", kLonger, "1\r\n2\r\n", answers<ENOSPC>, 0}),
    [](const auto& test) { return test.param.name; });
