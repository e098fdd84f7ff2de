#include "forms/start.h"

#include "forms/guard.h"
#include "platform/folders.h"

namespace forms {

std::optional<std::string> startFolder(const CommandLine& commandLine,
                                       std::span<const std::string> dataFolders,
                                       const std::function<void(const std::string&)>& report) {
    if (!commandLine.userFolder) return commandLine.folder;
    std::string folder;
    guarded(report, [&] {
        folder = platform::userFolder(platform::userEnvironment());
        const std::string source = platform::firstFolder(dataFolders);
        // Without an installed sample the folder is still made; the windows then name the files
        // it lacks.
        platform::seedFolder(folder, source,
                             source.empty() ? std::span<const char* const>()
                                            : std::span<const char* const>(platform::kSeedFiles));
    });
    if (folder.empty() || !platform::isFolder(folder)) return std::nullopt;
    return folder;
}

}  // namespace forms
