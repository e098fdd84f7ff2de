#include "forms/start.h"

#include "forms/guard.h"
#include "platform/files/folders.h"
#include "platform/system/errors.h"

namespace forms {

std::optional<std::string> startFolder(const CommandLine& commandLine,
                                       std::span<const std::string> dataFolders,
                                       const std::function<void(const std::string&)>& report,
                                       const std::string& currentFolder) {
    const bool userFolder = commandLine.userFolder || (commandLine.folder.empty() &&
                                                       !platform::holdsProgramFiles(currentFolder));
    if (!userFolder) return commandLine.folder;
    std::string folder;
    guarded(report, [&] {
        const platform::UserEnvironment environment = platform::userEnvironment();
        // With no sample to fill it, a new per-user folder would stand empty and the window
        // would open on a missing file: the user is told where a dictionary goes instead.
        if (platform::sampleFolder(dataFolders).empty()) {
            const std::string user = platform::userFolder(environment);
            if (!platform::holdsProgramFiles(user)) throw platform::ENoDictionary(user);
        }
        folder = platform::seededUserFolder(environment, dataFolders);
    });
    if (folder.empty() || !platform::isFolder(folder)) return std::nullopt;
    return folder;
}

}  // namespace forms
