#include "forms/start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/command_line.h"
#include "platform/files/folders.h"
#include "platform/system/arguments.h"
#if !defined(_WIN32)
#include "test_support/scoped_variable.h"
#endif
#include "test_support/temp_dir.h"

// What the program makes of its arguments and where it starts, before any window or toolkit.
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

}  // namespace

struct Arguments {
    const char* name;
    std::vector<std::string_view> arguments;
    forms::CommandLine expected;
    const char* error;  // empty: none
};

void PrintTo(const Arguments& value, std::ostream* out) {
    *out << value.name;
}

class CommandLineTest : public testing::TestWithParam<Arguments> {};

TEST_P(CommandLineTest, ReadsTheFolderOrSaysWhatIsWrong) {
    const Arguments& c = GetParam();
    try {
        const forms::CommandLine got = forms::parseCommandLine(c.arguments);
        EXPECT_STREQ("", c.error);
        EXPECT_EQ(got.folder, c.expected.folder);
        EXPECT_EQ(got.userFolder, c.expected.userFolder);
        EXPECT_EQ(got.help, c.expected.help);
        EXPECT_EQ(got.version, c.expected.version);
    } catch (const platform::UsageError& e) {
        EXPECT_STREQ(e.what(), c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    testing::Values(Arguments{"none", {}, {}, ""},
                    Arguments{"folder", {"/home/ay/words"}, {"/home/ay/words"}, ""},
                    Arguments{"userFolder", {"--user-folder"}, {"", true}, ""},
                    Arguments{"help", {"--help"}, {"", false, true}, ""},
                    Arguments{"shortHelp", {"-h", "x", "y"}, {"", false, true}, ""},
                    Arguments{"version", {"--version"}, {"", false, false, true}, ""},
                    Arguments{"folderLikeAnOption", {"--", "-words"}, {"-words"}, ""},
                    Arguments{"unknownOption", {"--dir", "x"}, {}, "unknown option '--dir'"},
                    Arguments{"twoFolders", {"a", "b"}, {}, "too many arguments"},
                    Arguments{"folderAndUserFolder",
                              {"a", "--user-folder"},
                              {},
                              "FOLDER cannot be used with --user-folder"},
                    Arguments{"emptyFolder", {""}, {}, "FOLDER is empty"}),
    [](const auto& test) { return test.param.name; });

// A folder given, or a current folder that holds any of the program's files, is used as it is:
// nothing is made anywhere else.
TEST(StartFolderKeptTest, AGivenFolderOrOneHoldingTheProgramsFilesIsUsed) {
    TempDir dir;
    dir.write("pos.qj", "");
    Texts errors;
    const auto report = [&errors](const std::string& text) { errors.push_back(text); };
    const std::string_view given[] = {"dictionaries"};
    EXPECT_EQ(forms::startFolder(forms::parseCommandLine(given), {}, report, dir.path().string()),
              "dictionaries");
    EXPECT_EQ(forms::startFolder(forms::CommandLine{}, {}, report, dir.path().string()), "");
    EXPECT_EQ(errors, Texts{});
}

#if !defined(_WIN32)
// A new user with an empty home folder, and an install whose data folder holds a dictionary; the
// per-user folder follows the XDG rules, which name POSIX paths.
class StartFolderTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(install);
        for (const char* name : platform::kSeedFiles) TempDir::writeFile(install / name, name);
        fs::create_directory(home);
    }

    std::function<void(const std::string&)> report = [this](const std::string& text) {
        errors.push_back(text);
    };
    TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path install = dir.path() / "usr/share/marudin";
    Texts errors;
};

TEST_F(StartFolderTest, WithoutAFolderOneHoldingNoneOfTheFilesGivesWayToTheUserFolder) {
    const ScopedVariable homeVariable("HOME", home.string());
    const ScopedVariable dataHome("XDG_DATA_HOME", std::nullopt);
    const fs::path current = dir.path() / "somewhere";
    fs::create_directory(current);
    TempDir::writeFile(current / "notes.txt", "not one of the program's files");
    const std::string dataFolders[] = {install.string()};
    const forms::CommandLine none;
    const fs::path user = home / ".local/share/marudin";
    EXPECT_EQ(forms::startFolder(none, dataFolders, report, current.string()), user.string());
    EXPECT_EQ(TempDir::readFile(user / "idic.vux"), TempDir::readFile(install / "idic.vux"));
    // Any one of them, even the position file alone, keeps the current folder, as before.
    for (const char* name : {"pos.qj", "iziv.vux", "fn0001.bmp"}) {
        fs::remove_all(current);
        fs::create_directory(current);
        TempDir::writeFile(current / name, "");
        EXPECT_EQ(forms::startFolder(none, dataFolders, report, current.string()), "") << name;
    }
    // So does a link to nothing, as to a file on a disk not mounted: the window then reports the
    // missing file rather than opening another dictionary.
    for (const char* name : {"idic.vux", "pos.qj"}) {
        fs::remove_all(current);
        fs::create_directory(current);
        fs::create_symlink("/nonexistent/media/marudin", current / name);
        EXPECT_EQ(forms::startFolder(none, dataFolders, report, current.string()), "") << name;
    }
    EXPECT_EQ(errors, Texts{});
}

// A program copied alone, with no sample beside it and none installed: a new per-user folder would
// stand empty, so none is made and one box says where a dictionary goes. A per-user folder that
// already holds a dictionary is used as ever, and a sample further down the list still seeds.
TEST_F(StartFolderTest, WithNoSampleTheUserIsToldWhereToPutADictionaryAndNothingIsMade) {
    const ScopedVariable homeVariable("HOME", home.string());
    const ScopedVariable dataHome("XDG_DATA_HOME", std::nullopt);
    const fs::path programs = dir.path() / "programs";
    fs::create_directory(programs);
    TempDir::writeFile(programs / "marudin", "the program alone");
    const std::string noSample[] = {programs.string(), (dir.path() / "missing").string()};
    const std::string_view arguments[] = {"--user-folder"};
    const forms::CommandLine userFolder = forms::parseCommandLine(arguments);
    const fs::path user = home / ".local/share/marudin";

    EXPECT_EQ(forms::startFolder(userFolder, noSample, report), std::nullopt);
    EXPECT_EQ(errors, Texts{"There is no dictionary to open. Put the dictionary files idic.vux, "
                            "edic.vux, eziv.vux and iziv.vux, and the picture fn0001.bmp, in the "
                            "folder\n\n" +
                            user.string() + "\n\nor start Marudin in a folder that holds them."});
    EXPECT_FALSE(fs::exists(home / ".local"));

    errors.clear();
    const std::string sampleFurtherOn[] = {programs.string(), install.string()};
    EXPECT_EQ(forms::startFolder(userFolder, sampleFurtherOn, report), user.string());
    EXPECT_EQ(TempDir::readFile(user / "idic.vux"), TempDir::readFile(install / "idic.vux"));
    EXPECT_FALSE(fs::exists(user / "marudin"));

    EXPECT_EQ(forms::startFolder(userFolder, noSample, report), user.string());
    EXPECT_EQ(errors, Texts{});
}

TEST_F(StartFolderTest, AUserFolderThatCannotBeMadeIsReported) {
    TempDir::writeFile(home / "data", "a file, not a folder");
    const ScopedVariable homeVariable("HOME", home.string());
    const ScopedVariable dataHome("XDG_DATA_HOME", (home / "data").string());
    const std::string_view arguments[] = {"--user-folder"};
    const std::string dataFolders[] = {install.string()};
    EXPECT_EQ(forms::startFolder(forms::parseCommandLine(arguments), dataFolders, report),
              std::nullopt);
    EXPECT_EQ(errors, Texts{"Cannot create file \"" + (home / "data/marudin").string() +
                            "\". Not a directory."});
}

#endif
