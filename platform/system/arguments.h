#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

// The one way every program of the system reads its command line: options anywhere among the
// words, "--" ending them, "-" a word of its own, --help, -h and --version known to all.
namespace platform {

// Arguments that make no sense; the message says which.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ArgumentWords {
    bool help = false;     // --help or -h
    bool version = false;  // --version
    // The arguments that are not options, in order: "-" among them, and all after "--".
    std::vector<std::string_view> words;
};

// A program's own options, each offered here before the common ones: how many arguments it takes
// from the option on, 0 when it is not the program's, 2 for the option and `next`, the argument
// after it (nothing when the option is the last).
using OwnOptions =
    std::function<int(std::string_view option, std::optional<std::string_view> next)>;

// Sorts the arguments out. An option that neither `own` nor the reader takes fails with
// UsageError.
ArgumentWords sortArguments(std::span<const std::string_view> arguments, const OwnOptions& own);

}  // namespace platform
