/*
 * Checks that two files are replaced as a unit, both through the single call writeFilesTogether
 * and through StagedFile objects handed to placeTogether. The fixture gives each test its own
 * temporary folder, and every test ends by comparing both the contents and the folder's full
 * listing, so a half-made change or a stray temporary file fails it. Failures are provoked through
 * the second file, edic.vux, because only then is there a first file to put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "test_support/expect_failure.h"
#include "test_support/temp_dir.h"

// Replacing a dictionary pair's two files as one change: both or neither, and no temporary file
// left behind either way.
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class FilesTogetherTest : public testing::Test {
protected:
    std::vector<platform::FileContents> pair(std::string_view words,
                                             std::string_view meanings) const {
        return {{dir.file("idic.vux"), words}, {dir.file("edic.vux"), meanings}};
    }

    // Everything in the folder, hidden temporary files included, sorted.
    Names names() const {
        Names found;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            found.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order, so the comparisons with literal lists need the
        // sort; "edic.vux" comes before "idic.vux".
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string cannotCreate(const std::string& name, platform::FileFailure failure) const {
        return "Cannot create file \"" + (dir.path() / name).string() + "\". " +
               platform::reasonText(failure);
    }

    TempDir dir;
};

}  // namespace

TEST_F(FilesTogetherTest, WritesNewFilesAndReplacesOldOnes) {
    platform::writeFilesTogether(pair("a\r\n", "b\r\n"));
    EXPECT_EQ(dir.read("idic.vux"), "a\r\n");
    EXPECT_EQ(dir.read("edic.vux"), "b\r\n");
    // One file grows from 3 bytes to 6 while the other shrinks to nothing, so bytes left from the
    // first write would show.
    platform::writeFilesTogether(pair("c\r\nd\r\n", ""));
    EXPECT_EQ(dir.read("idic.vux"), "c\r\nd\r\n");
    EXPECT_EQ(dir.read("edic.vux"), "");
    EXPECT_EQ(names(), (Names{"edic.vux", "idic.vux"}));
}

TEST_F(FilesTogetherTest, AFileThatCannotBeWrittenLeavesBothAsTheyWere) {
    dir.write("idic.vux", "old\r\n");
    // A folder cannot be replaced by a file, whoever runs the test.
    fs::create_directories(dir.path() / "edic.vux" / "inner");
    EXPECT_FAILURE(platform::writeFilesTogether(pair("new\r\n", "m\r\n")), platform::EFCreateError,
                   cannotCreate("edic.vux", platform::FileFailure::IsAFolder));
    EXPECT_EQ(dir.read("idic.vux"), "old\r\n");
    // The folder in the way must survive with its content, not be cleared to make room.
    EXPECT_TRUE(fs::is_directory(dir.path() / "edic.vux" / "inner"));
    EXPECT_EQ(names(), (Names{"edic.vux", "idic.vux"}));
}

TEST_F(FilesTogetherTest, AFailedPlacementPutsBackTheFilePlacedBeforeIt) {
    for (const bool firstExisted : {true, false}) {
        SCOPED_TRACE(firstExisted ? "idic.vux replaced" : "idic.vux new");
        // The second round would otherwise find idic.vux left by the first, and the "new" case
        // would not be one.
        for (const std::string& name : names()) fs::remove(dir.path() / name);
        if (firstExisted) dir.write("idic.vux", "old words\r\n");
        dir.write("edic.vux", "old meanings\r\n");

        std::vector<platform::StagedFile> staged;
        staged.emplace_back(dir.file("idic.vux"), "new words\r\n");
        staged.emplace_back(dir.file("edic.vux"), "new meanings\r\n");
        // Taking the second temporary file away makes its rename fail after the first one's.
        for (const std::string& name : names()) {
            // The leading dot and trailing dot pick out the staged copy; the real edic.vux does
            // not match and stays.
            if (name.starts_with(".edic.vux.")) fs::remove(dir.path() / name);
        }
        // The message names the target edic.vux, although the file that is missing is its
        // temporary one.
        EXPECT_FAILURE(platform::placeTogether(staged), platform::EFCreateError,
                       cannotCreate("edic.vux", platform::FileFailure::NoSuchFile));
        EXPECT_EQ(dir.read("edic.vux"), "old meanings\r\n");
        if (firstExisted) {
            EXPECT_EQ(dir.read("idic.vux"), "old words\r\n");
            // staged is still alive here, so the listing shows what placeTogether itself left,
            // before any destructor runs.
            EXPECT_EQ(names(), (Names{"edic.vux", "idic.vux"}));
        } else {
            // With no earlier idic.vux, undoing the placement means removing the file.
            EXPECT_EQ(names(), (Names{"edic.vux"}));
        }
    }
}
