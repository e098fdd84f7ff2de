/*
 * Turns each failure into a Windows error code worded by windows::reason, with separate codes for
 * a missing file and a missing folder.
 */
#include "platform/system/system_reason.h"

#include <windows.h>

#include "platform/system/windows/windows_text.h"

namespace platform {

std::string reasonText(FileFailure failure) {
    switch (failure) {
        case FileFailure::NoSuchFile:
            return windows::reason(ERROR_FILE_NOT_FOUND);
        case FileFailure::NoSuchFolder:
            return windows::reason(ERROR_PATH_NOT_FOUND);
        case FileFailure::IsAFolder:  // Windows refuses to open a folder as a file
        case FileFailure::AccessDenied:
            return windows::reason(ERROR_ACCESS_DENIED);
        case FileFailure::NotAFolder:
            return windows::reason(ERROR_DIRECTORY);
    }
    // Reached only with a value that is none of the enumerators.
    return {};
}

}  // namespace platform
