#include "forms/start.h"

#include "forms/guard.h"
#include "platform/files/folders.h"

namespace forms {

std::optional<std::string> startFolder(const CommandLine& commandLine,
                                       std::span<const std::string> dataFolders,
                                       const std::function<void(const std::string&)>& report,
                                       const std::string& currentFolder) {
    const bool userFolder = commandLine.userFolder || (commandLine.folder.empty() &&
                                                       !platform::holdsProgramFiles(currentFolder));
    if (!userFolder) return commandLine.folder;
    std::string folder;
    guarded(report,
            [&] { folder = platform::seededUserFolder(platform::userEnvironment(), dataFolders); });
    if (folder.empty() || !platform::isFolder(folder)) return std::nullopt;
    return folder;
}

}  // namespace forms
