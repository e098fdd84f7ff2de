#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths from the UTF-8 the programs keep names in, and back: on Windows a plain string would be
// read in the local code page.
namespace platform {

inline std::filesystem::path pathOf(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace platform
