#include "tool/folder_choice.h"

#include "platform/files/file_io.h"
#include "platform/system/errors.h"

namespace tool {

std::string defaultFolder(const lookup::Direction& direction,
                          const platform::UserEnvironment& environment) {
    if (!platform::fileMissing(direction.wordFile)) return {};
    try {
        return platform::userFolder(environment);
    } catch (const platform::ENoUserFolder&) {
        return {};
    }
}

}  // namespace tool
