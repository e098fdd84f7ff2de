#include "tool/folder_choice.h"

#include "platform/files/folders.h"
#include "platform/system/errors.h"

namespace tool {

std::string defaultFolder(const platform::UserEnvironment& environment) {
    // Any of the program's files makes the current folder the dictionary's, whichever direction
    // is asked for: a missing file there is reported rather than read from elsewhere.
    if (platform::holdsProgramFiles({})) return {};
    try {
        // Made and seeded as marudin --user-folder makes it, so that the first lookup in a new
        // account finds the sample rather than a folder that is not there.
        return platform::seededUserFolder(environment, platform::installedDataFolders());
    } catch (const platform::ENoUserFolder&) {
        return {};
    }
}

}  // namespace tool
