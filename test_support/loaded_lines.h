#pragma once

#include <filesystem>
#include <string_view>

#include "platform/text/line_list.h"
#include "test_support/temp_dir.h"

// Gives `list` the lines of `bytes` the way the programs give a list its lines: written to a file
// in `folder`, then loaded, which replaces what the list held.
inline void loadLines(platform::LineList& list, std::string_view bytes,
                      const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "loaded-lines";
    TempDir::writeFile(file, bytes);
    list.load(file.string());
}
