/*
 * Reads the --dir option and the direction word that the terminal programs share. The general
 * sorting is left to platform::sortArguments, which is handed a callback for the options, and
 * words that cannot be used end in a UsageError.
 */
#include "tool/arguments.h"

#include <optional>
#include <string>
#include <utility>

namespace tool {

Arguments splitArguments(std::span<const std::string_view> arguments,
                         const std::function<bool(std::string_view option)>& own) {
    std::string dir;
    // Returns how many arguments the option used up: 0 when nothing here takes it, 1 for
    // --dir=DIR, 2 for --dir DIR. A later --dir replaces an earlier one.
    const auto take = [&](std::string_view option, std::optional<std::string_view> next) {
        if (own(option)) return 1;
        if (option != "--dir" && !option.starts_with("--dir=")) return 0;
        // An empty folder name would quietly mean the current folder, or the per-user one.
        const bool separate = option == "--dir";
        if (separate && !next) throw UsageError("--dir needs a folder");
        dir = separate ? *next : option.substr(6);
        if (dir.empty()) throw UsageError("--dir is empty");
        return separate ? 2 : 1;
    };
    platform::ArgumentWords words = platform::sortArguments(arguments, take);
    return {std::move(words), std::move(dir)};
}

const ::lookup::Direction& directionArgument(std::string_view word) {
    const ::lookup::Direction* direction = ::lookup::directionNamed(word);
    if (direction == nullptr) {
        throw UsageError("unknown direction '" + std::string(word) + "' (en-elv or elv-en)");
    }
    return *direction;
}

}  // namespace tool
