#include "tool/folder_choice.h"

#include "platform/files/file_io.h"
#include "platform/files/folders.h"
#include "platform/system/errors.h"

namespace tool {

std::string defaultFolder(const lookup::Direction& direction,
                          const platform::UserEnvironment& environment) {
    if (!platform::fileMissing(direction.wordFile)) return {};
    try {
        // Made and seeded as marudin --user-folder makes it, so that the first lookup in a new
        // account finds the sample rather than a folder that is not there.
        return platform::seededUserFolder(environment, platform::installedDataFolders());
    } catch (const platform::ENoUserFolder&) {
        return {};
    }
}

}  // namespace tool
