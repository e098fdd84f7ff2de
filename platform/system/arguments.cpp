/*
 * Walks the command line once, left to right, splitting it into plain words and options. `own` is
 * asked before the common options are tried, so a program can give -h a meaning of its own.
 */
#include "platform/system/arguments.h"

#include <string>

namespace platform {

ArgumentWords sortArguments(std::span<const std::string_view> arguments, const OwnOptions& own) {
    ArgumentWords given;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || !argument.starts_with("-") || argument == "-") {
            given.words.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::optional<std::string_view> next =
            i + 1 < arguments.size() ? std::optional(arguments[i + 1]) : std::nullopt;
        const int taken = own(argument, next);
        if (taken > 0) {
            // The loop's ++i steps over the option itself, so with 2 taken, i moves by 1 here and
            // the value after the option is skipped.
            i += static_cast<size_t>(taken - 1);
        } else if (argument == "--help" || argument == "-h") {
            given.help = true;
        } else if (argument == "--version") {
            given.version = true;
        } else {
            throw UsageError("unknown option '" + std::string(argument) + "'");
        }
    }
    return given;
}

}  // namespace platform
