#include "tool/arguments.h"

#include "tool/streams.h"

namespace tool {

Arguments splitArguments(std::span<const std::string_view> arguments,
                         const std::function<bool(std::string_view option)>& own) {
    Arguments given;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || !argument.starts_with("-") || argument == "-") {
            given.words.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (own(argument)) {
            continue;
        } else if (argument == "--help" || argument == "-h") {
            given.help = true;
        } else if (argument == "--version") {
            given.version = true;
        } else if (argument == "--dir" || argument.starts_with("--dir=")) {
            // An empty folder name would quietly mean the current folder, or the per-user one.
            const bool separate = argument == "--dir";
            if (separate && ++i == arguments.size()) throw UsageError("--dir needs a folder");
            given.dir = separate ? arguments[i] : argument.substr(6);
            if (given.dir.empty()) throw UsageError("--dir is empty");
        } else {
            throw UsageError("unknown option '" + std::string(argument) + "'");
        }
    }
    return given;
}

const lookup::Direction& directionArgument(std::string_view word) {
    const lookup::Direction* direction = lookup::directionNamed(word);
    if (direction == nullptr) {
        throw UsageError("unknown direction '" + std::string(word) + "' (en-elv or elv-en)");
    }
    return *direction;
}

}  // namespace tool
