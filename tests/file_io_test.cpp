#include "file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "errors.h"
#include "system_reason.h"
#include "temp_dir.h"

TEST(FileIoTest, ReadsBytesUnchanged) {
    TempDir dir;
    const std::string bytes(
        "\xEF\xBB\xBF"
        "a\r\n\0b",
        7);
    TempDir::write("f", bytes);
    const platform::Bytes read = platform::readFile("f");
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
}

TEST(FileIoTest, MissingFileNamesFullPathAndReason) {
    TempDir dir;
    try {
        platform::readFile("idic.vux");
        FAIL();
    } catch (const platform::EFOpenError& e) {
        EXPECT_EQ(e.message(), "Cannot open file \"" + (dir.path() / "idic.vux").string() + "\". " +
                                   platform::reasonText(platform::FileFailure::NoSuchFile));
    }
    EXPECT_TRUE(platform::fileMissing("idic.vux"));
}

TEST(FileIoTest, FolderIsNotAFile) {
    TempDir dir;
    std::filesystem::create_directory("edic.vux");
    EXPECT_FALSE(platform::fileMissing("edic.vux"));
    try {
        platform::readFile("edic.vux");
        FAIL();
    } catch (const platform::EFOpenError& e) {
        EXPECT_EQ(e.message(), "Cannot open file \"" + (dir.path() / "edic.vux").string() + "\". " +
                                   platform::reasonText(platform::FileFailure::IsAFolder));
    }
}

TEST(FileIoTest, WriteReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    TempDir::write("pos.qj", "old contents that are longer\r\n");
    platform::writeFile("pos.qj", "1\r\n");
    EXPECT_EQ(TempDir::read("pos.qj"), "1\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileIoTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    // A folder cannot be replaced by a file; as root, permissions would not stop the write.
    std::filesystem::create_directories("pos.qj/inner");
    try {
        platform::writeFile("pos.qj", "1\r\n2\r\n");
        FAIL();
    } catch (const platform::EFCreateError& e) {
        EXPECT_EQ(e.message(), "Cannot create file \"" + (dir.path() / "pos.qj").string() + "\". " +
                                   platform::reasonText(platform::FileFailure::IsAFolder));
    }
    EXPECT_TRUE(std::filesystem::is_directory("pos.qj/inner"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileIoTest, WriteIntoMissingFolderFails) {
    TempDir dir;
    try {
        platform::writeFile("nowhere/pos.qj", "");
        FAIL();
    } catch (const platform::EFCreateError& e) {
        EXPECT_EQ(e.message(), "Cannot create file \"" +
                                   (dir.path() / "nowhere" / "pos.qj").string() + "\". " +
                                   platform::reasonText(platform::FileFailure::NoSuchFolder));
    }
}
