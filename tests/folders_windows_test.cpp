/*
 * Checks which per-user folder is chosen on Windows for a given set of environment variables. Each
 * table row pairs such a set with the folder expected, and one parameterized test puts it through
 * both userFolder and userFolderForHelp; a separate test uses the environment of the running
 * process.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files/folders.h"
#include "platform/system/errors.h"
#include "test_support/expect_failure.h"

// On Windows the per-user folder is where Windows programs keep a user's files: the roaming
// application data folder. HOME and XDG_DATA_HOME, which a Unix-like shell may set, name none.
namespace {

struct WindowsUserFolderCase {
    const char* name;
    platform::UserEnvironment environment;
    std::string folder;  // empty: no folder can be named
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// failures then show the row's name.
void PrintTo(const WindowsUserFolderCase& value, std::ostream* out) {
    *out << value.name;
}

class WindowsUserFolderTest : public testing::TestWithParam<WindowsUserFolderCase> {};

TEST_P(WindowsUserFolderTest, IsInTheRoamingApplicationData) {
    const WindowsUserFolderCase& c = GetParam();
    if (!c.folder.empty()) {
        EXPECT_EQ(platform::userFolder(c.environment), c.folder);
        EXPECT_EQ(platform::userFolderForHelp(c.environment), c.folder);
        return;
    }
    // A missing APPDATA and a relative one must fail alike, with this one message.
    EXPECT_FAILURE(platform::userFolder(c.environment), platform::ENoUserFolder,
                   "Cannot find the per-user folder: APPDATA is not an absolute path");
    // The help variant must not throw here: it gives the variable unexpanded.
    EXPECT_EQ(platform::userFolderForHelp(c.environment), "%APPDATA%\\Marudin");
}

// The xdgIgnored row also ends APPDATA with a backslash, which must not be doubled before Marudin.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowsUserFolderTest,
    testing::Values(WindowsUserFolderCase{"appData",
                                          {{"APPDATA", "C:\\Users\\ay\\AppData\\Roaming"}},
                                          "C:\\Users\\ay\\AppData\\Roaming\\Marudin"},
                    WindowsUserFolderCase{"xdgIgnored",
                                          {{"HOME", "C:\\Users\\ay"},
                                           {"XDG_DATA_HOME", "C:\\data"},
                                           {"APPDATA", "D:\\Roaming\\"}},
                                          "D:\\Roaming\\Marudin"},
                    WindowsUserFolderCase{
                        "onlyXdg", {{"HOME", "C:\\Users\\ay"}, {"XDG_DATA_HOME", "C:\\data"}}, ""},
                    WindowsUserFolderCase{"relativeAppData", {{"APPDATA", "Roaming"}}, ""}),
    [](const auto& test) { return test.param.name; });

TEST(WindowsUserEnvironmentTest, TheProcessHasItsRoamingFolder) {
    const std::string folder = platform::userFolder(platform::userEnvironment());
    // 8 is the length of "\Marudin"; only the parent must exist, so the test passes before that
    // last folder is created.
    EXPECT_TRUE(platform::isFolder(folder.substr(0, folder.size() - 8))) << folder;
    EXPECT_EQ(folder.substr(folder.size() - 8), "\\Marudin");
}

}  // namespace
