#pragma once

#include <functional>
#include <optional>
#include <span>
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

// Fails with platform::UsageError for arguments that make no sense.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// What --help prints; `userFolder` is where --user-folder keeps the files.
std::string helpText(const std::string& userFolder);

// Tells the user something before any window: a text, and whether it reports a failure.
using Say = std::function<void(const std::string& text, bool failure)>;

// What marudin's arguments ask before a window opens, the same on every system: the command
// line to start with, or nothing when the program is to end with `status` after `say` has told
// the help, the version, a wrong argument or a FOLDER that is not one.
struct Arguments {
    std::optional<CommandLine> commandLine;
    int status = 0;
};
Arguments readArguments(std::span<const std::string_view> arguments, const Say& say);

}  // namespace forms
