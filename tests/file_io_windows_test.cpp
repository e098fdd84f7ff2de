#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/files/file_io.h"
#include "platform/files/folders.h"
#include "platform/files/windows/final_path.h"
#include "platform/files/windows/windows_file.h"
#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "platform/system/windows/windows_text.h"
#include "test_support/expect_failure.h"
#include "test_support/temp_dir.h"

// What only Windows does to files: names reach it in UTF-16, an open handle can refuse to share
// the file, and a file can be marked read-only.
namespace {

namespace fs = std::filesystem;
using platform::windows::Handle;
using platform::windows::toUtf16;
using platform::windows::toUtf8;

// Clears the read-only mark on the way out, or the folder could not be removed.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(std::wstring name) : name_(std::move(name)) {
        ::SetFileAttributesW(name_.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    ~ReadOnlyFile() { ::SetFileAttributesW(name_.c_str(), FILE_ATTRIBUTE_NORMAL); }
    bool stillReadOnly() const {
        const DWORD attributes = ::GetFileAttributesW(name_.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    }

private:
    std::wstring name_;
};

std::string contents(const std::string& name) {
    const platform::Bytes bytes = platform::readFile(name);
    return std::string(bytes.begin(), bytes.end());
}

long long filesIn(const fs::path& folder) {
    return std::distance(fs::directory_iterator(folder), {});
}

// "sözlük" in the UTF-8 the program keeps names in, and as Windows stores it.
const std::string kFolder = "s\xC3\xB6zl\xC3\xBCk";
const std::wstring kWideFolder = L"s\u00F6zl\u00FCk";

}  // namespace

TEST(FileIoWindowsTest, NamesWithTurkishLettersReachTheSystemWhole) {
    TempDir dir;
    fs::create_directory(dir.path() / kWideFolder);
    const std::string folder = toUtf8(dir.path().wstring()) + "\\" + kFolder;
    platform::writeFile(folder + "/idic.vux", "water\r\n");
    // Stored under the Turkish name, not under its UTF-8 bytes read as some code page.
    EXPECT_TRUE(fs::is_regular_file(dir.path() / kWideFolder / L"idic.vux"));
    EXPECT_EQ(contents(folder + "/idic.vux"), "water\r\n");
    EXPECT_FALSE(platform::fileMissing(folder + "/idic.vux"));
    EXPECT_TRUE(platform::fileMissing(folder + "/edic.vux"));

    const std::string missing = toUtf8((dir.path() / kWideFolder / L"edic.vux").wstring());
    EXPECT_EQ(platform::fullPath(folder + "/edic.vux"), missing);
    EXPECT_FAILURE(platform::readFile(folder + "/edic.vux"), platform::EFOpenError,
                   "Cannot open file \"" + missing + "\". " +
                       platform::reasonText(platform::FileFailure::NoSuchFile));

    EXPECT_NO_THROW(platform::checkFolder(folder));
}

TEST(FileIoWindowsTest, FileOpenForWritingElsewhereIsNotRead) {
    TempDir dir;
    dir.write("idic.vux", "water\r\n");
    {
        // Readers share the file with each other.
        Handle reader(::CreateFileW((dir.path() / L"idic.vux").c_str(), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
        ASSERT_NE(reader.get(), INVALID_HANDLE_VALUE);
        EXPECT_EQ(contents(dir.file("idic.vux")), "water\r\n");
    }
    // A writer, even one that would share, may be halfway through changing it.
    Handle writer(::CreateFileW((dir.path() / L"idic.vux").c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(writer.get(), INVALID_HANDLE_VALUE);
    EXPECT_FAILURE(platform::readFile(dir.file("idic.vux")), platform::EFOpenError,
                   "Cannot open file \"" + (dir.path() / "idic.vux").string() + "\". " +
                       platform::windows::reason(ERROR_SHARING_VIOLATION));
}

TEST(FileIoWindowsTest, ReadOnlyFileIsNotReplaced) {
    TempDir dir;
    dir.write("pos.qj", "10\r\n20\r\n");
    const ReadOnlyFile readOnly((dir.path() / L"pos.qj").wstring());
    EXPECT_FAILURE(platform::writeFile(dir.file("pos.qj"), "1\r\n2\r\n"), platform::EFCreateError,
                   "Cannot create file \"" + (dir.path() / "pos.qj").string() + "\". " +
                       platform::reasonText(platform::FileFailure::AccessDenied));
    EXPECT_EQ(dir.read("pos.qj"), "10\r\n20\r\n");
    EXPECT_TRUE(readOnly.stillReadOnly());
    EXPECT_EQ(filesIn(dir.path()), 1);
}

TEST(FileIoWindowsTest, SavingOverAnExistingFileReplacesItEachTime) {
    TempDir dir;
    // Longer, shorter, empty and back: nothing of an earlier content may linger.
    for (const std::string bytes :
         {"1\r\n2\r\n", "123456789\r\n-5\r\n", "7\r\n", "", "3\r\n4\r\n"}) {
        platform::writeFile(dir.file("pos.qj"), bytes);
        EXPECT_EQ(contents(dir.file("pos.qj")), bytes);
        EXPECT_EQ(filesIn(dir.path()), 1);
    }
}

TEST(FileIoWindowsTest, FileThatAnotherProgramIsReadingIsNotReplaced) {
    TempDir dir;
    dir.write("pos.qj", "10\r\n20\r\n");
    // Opened as readFile opens it: without leave to delete or rename it underneath.
    const Handle reader(::CreateFileW((dir.path() / L"pos.qj").c_str(), GENERIC_READ,
                                      FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(reader.get(), INVALID_HANDLE_VALUE);
    EXPECT_FAILURE(platform::writeFile(dir.file("pos.qj"), "1\r\n2\r\n"), platform::EFCreateError,
                   "Cannot create file \"" + (dir.path() / "pos.qj").string() + "\". " +
                       platform::reasonText(platform::FileFailure::AccessDenied));
    EXPECT_EQ(dir.read("pos.qj"), "10\r\n20\r\n");
    EXPECT_EQ(filesIn(dir.path()), 1);
}

TEST(FileIoWindowsTest, SeedingCopiesWholeFilesAndKeepsTheUsersOwn) {
    TempDir dir;
    for (const char* name : platform::kSeedFiles) dir.write(name, std::string("sample ") + name);
    const std::string user = dir.path().string() +
                             "\\kullan\xc4\xb1"
                             "c\xc4\xb1";  // "kullanıcı", in UTF-8
    std::filesystem::create_directory(toUtf16(user));
    platform::writeFile(user + "\\idic.vux", "my own words\r\n");
    platform::seedFolder(user, dir.path().string(), platform::kSeedFiles);
    EXPECT_EQ(contents(user + "\\idic.vux"), "my own words\r\n");
    EXPECT_EQ(contents(user + "\\edic.vux"), "sample edic.vux");
    EXPECT_EQ(contents(user + "\\fn0001.bmp"), "sample fn0001.bmp");
    EXPECT_EQ(filesIn(toUtf16(user)), 5);  // no temporary file left behind
}

// Whether a final path lies in a folder, for the paths Windows hands out and users write. Wine
// makes no reparse points, so the comparison is tried on the paths themselves.
struct WithinCase {
    const wchar_t* folder;
    const wchar_t* file;
    bool within;
};

class LiesWithinTest : public testing::TestWithParam<WithinCase> {};

TEST_P(LiesWithinTest, ComparesWhatTheSystemGives) {
    EXPECT_EQ(platform::windows::liesWithin(GetParam().folder, GetParam().file), GetParam().within)
        << toUtf8(GetParam().folder) << " / " << toUtf8(GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiesWithinTest,
    testing::Values(
        WithinCase{L"\\\\?\\C:\\Users\\ayse\\Marudin", L"\\\\?\\C:\\Users\\ayse\\Marudin\\pos.qj",
                   true},
        WithinCase{L"\\\\?\\C:\\Users\\ayse\\Marudin", L"\\\\?\\C:\\Users\\ayse\\Marudin\\sub\\x",
                   true},
        // The long-path prefix on one side only, either separator, a trailing separator.
        WithinCase{L"C:\\Users\\ayse\\Marudin", L"\\\\?\\C:\\Users\\ayse\\Marudin\\pos.qj", true},
        WithinCase{L"\\\\?\\C:\\Users\\ayse\\Marudin\\", L"C:/Users/ayse/Marudin/pos.qj", true},
        // Case, as the file system ignores it, Turkish letters included.
        WithinCase{L"\\\\?\\c:\\users\\AYŞE\\marudin", L"\\\\?\\C:\\Users\\ayşe\\Marudin\\pos.qj",
                   true},
        // Network shares, in both spellings.
        WithinCase{L"\\\\?\\UNC\\server\\share\\dict", L"\\\\server\\share\\dict\\idic.vux", true},
        WithinCase{L"\\\\server\\share\\dict", L"\\\\?\\UNC\\server\\share\\dict\\idic.vux", true},
        WithinCase{L"\\\\?\\UNC\\server\\share\\dict", L"\\\\?\\UNC\\server\\other\\dict\\x",
                   false},
        // A drive's root holds everything on it, and nothing on another drive.
        WithinCase{L"\\\\?\\D:\\", L"\\\\?\\D:\\pos.qj", true},
        WithinCase{L"\\\\?\\C:\\Marudin", L"\\\\?\\D:\\Marudin\\pos.qj", false},
        // A folder whose name begins like the folder's, the folder itself, and its parent.
        WithinCase{L"\\\\?\\C:\\dict", L"\\\\?\\C:\\dictionary\\pos.qj", false},
        WithinCase{L"\\\\?\\C:\\dict", L"\\\\?\\C:\\dict", false},
        WithinCase{L"\\\\?\\C:\\dict\\sub", L"\\\\?\\C:\\dict\\pos.qj", false},
        // A path the system did not give.
        WithinCase{L"", L"\\\\?\\C:\\dict\\pos.qj", false},
        WithinCase{L"\\\\?\\C:\\dict", L"", false}));
