#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

// The built marudin-dict run in a folder of its own, which is then its current folder, so that
// its messages name the dictionary files as a user in that folder sees them.
class DictToolTest : public testing::Test {
protected:
    ProgramRun runTool(const std::vector<std::string>& arguments, const std::string& input = "") {
        return runProgram(MARUDIN_DICT, arguments, input, dir.path());
    }

    // The same for a run that must fail: status 2, nothing on standard output, and the message.
    void expectFailure(const std::vector<std::string>& arguments, const std::string& input,
                       const std::string& message) {
        const ProgramRun run = runTool(arguments, input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "marudin-dict: " + message + "\n");
    }

    // What import says after writing a pair into a folder that lacks `files`.
    static std::string lacking(const std::string& files, const std::string& init = "") {
        return "marudin-dict: the folder lacks " + files +
               ", which marudin needs too: \"marudin-dict init" + init + "\" adds " +
               (files.find(' ') == std::string::npos ? "it" : "them") + " from the sample\n";
    }
    static std::string lackingOtherDirection(bool english) {
        return lacking(english ? "eziv.vux, iziv.vux and fn0001.bmp"
                               : "idic.vux, edic.vux and fn0001.bmp");
    }

    bool exists(const std::string& name) const {
        return std::filesystem::exists(dir.path() / name);
    }

    // A file's full path, as failures to open or create it name it.
    std::string fullName(const std::string& name) const { return (dir.path() / name).string(); }

    TempDir dir;
};
