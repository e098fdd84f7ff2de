#include "forms/start.h"

#include "forms/guard.h"
#include "platform/files/file_io.h"
#include "platform/files/folders.h"
#include "position/position_file.h"

namespace forms {

namespace {

// Whether the folder holds any file the program reads or writes.
bool holdsProgramFiles(const std::string& folder) {
    for (const char* name : platform::kSeedFiles) {
        if (!platform::fileMissing(platform::fileIn(folder, name))) return true;
    }
    return !platform::fileMissing(platform::fileIn(folder, position::kFileName));
}

}  // namespace

std::optional<std::string> startFolder(const CommandLine& commandLine,
                                       std::span<const std::string> dataFolders,
                                       const std::function<void(const std::string&)>& report,
                                       const std::string& currentFolder) {
    const bool userFolder =
        commandLine.userFolder || (commandLine.folder.empty() && !holdsProgramFiles(currentFolder));
    if (!userFolder) return commandLine.folder;
    std::string folder;
    guarded(report,
            [&] { folder = platform::seededUserFolder(platform::userEnvironment(), dataFolders); });
    if (folder.empty() || !platform::isFolder(folder)) return std::nullopt;
    return folder;
}

}  // namespace forms
