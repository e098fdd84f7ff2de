/*
 * Checks that changeFolder moves the base from which fullPath and readFile resolve relative names,
 * and that a failed change leaves that base alone.
 */
#include "platform/folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/system_reason.h"
#include "test_support/expect_failure.h"
#include "test_support/temp_dir.h"

TEST(FolderTest, RelativeNamesFollowTheCurrentFolder) {
    // The relative names below work only because the current folder is dir.path() once this object
    // exists.
    TempDir dir;
    std::filesystem::create_directory("inner");
    TempDir::write("inner/idic.vux", "water\r\n");
    platform::changeFolder("inner");
    EXPECT_EQ(platform::fullPath("idic.vux"), (dir.path() / "inner" / "idic.vux").string());
    const platform::Bytes bytes = platform::readFile("idic.vux");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "water\r\n");
}

TEST(FolderTest, MissingFolderIsNamedByItsFullPathAndTheCurrentOneStays) {
    TempDir dir;
    EXPECT_FAILURE(platform::changeFolder("nowhere"), platform::EFOpenError,
                   "Cannot open file \"" + (dir.path() / "nowhere").string() + "\". " +
                       platform::reasonText(platform::FileFailure::NoSuchFile));
    EXPECT_EQ(std::filesystem::current_path(), dir.path());
}
