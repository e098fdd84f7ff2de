#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// marudin's arguments: which folder it keeps its files in, or a request for help or the version.
namespace forms {

inline constexpr const char* kUsage =
    "usage: marudin [FOLDER]\n"
    "       marudin --user-folder\n"
    "       marudin --help\n"
    "       marudin --version";

struct CommandLine {
    std::string folder;  // empty: the current folder, or the per-user one
    bool userFolder = false;
    bool help = false;
    bool version = false;
};

// Arguments that make no sense; the message says which.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// What --help prints; `userFolder` is where --user-folder keeps the files.
std::string helpText(const std::string& userFolder);

}  // namespace forms
