#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "lookup/direction.h"
#include "platform/system/arguments.h"

// What the terminal programs' command lines have alike.
namespace tool {

// Arguments that make no sense; the message says which.
using platform::UsageError;

struct Arguments : platform::ArgumentWords {
    std::string dir;  // --dir DIR or --dir=DIR; empty when not given
};

// Sorts the arguments out as platform::sortArguments does, with --dir. Every other option is
// offered to `own` first, which returns whether it took it; an option nothing takes, and --dir
// without a folder, fail with UsageError.
Arguments splitArguments(std::span<const std::string_view> arguments,
                         const std::function<bool(std::string_view option)>& own);

inline constexpr const char* kNoDirection = "no DIRECTION given (en-elv or elv-en)";

// The direction a command line names; fails with UsageError for any other word.
const ::lookup::Direction& directionArgument(std::string_view word);

}  // namespace tool
