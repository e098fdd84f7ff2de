#include "folder_choice.h"

#include "errors.h"
#include "file_io.h"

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
