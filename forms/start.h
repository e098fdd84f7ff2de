#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "forms/command_line.h"

namespace forms {

// The folder the windows keep their files in: FOLDER as given, "" (the current folder), or the
// per-user folder, made and seeded on first use from the first of `dataFolders` holding the
// sample. When no sample is there and the per-user folder holds none of the program's files, it
// is not made: `report` says where to put a dictionary, and no folder comes back. The
// per-user folder serves --user-folder, and a start without FOLDER in a current folder (named
// by `currentFolder`, "" for the process's own) that holds none of the program's files: typed
// in a home folder, the program opens its own dictionary rather than a row of error boxes. A
// failure goes to `report` as the error box's text; no folder comes back when the per-user
// folder cannot be had, since the program then has nowhere to run.
std::optional<std::string> startFolder(const CommandLine& commandLine,
                                       std::span<const std::string> dataFolders,
                                       const std::function<void(const std::string&)>& report,
                                       const std::string& currentFolder = {});

}  // namespace forms
