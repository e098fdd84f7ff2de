/*
 * Turns each failure into an errno value worded by systemReason; a missing file and a missing
 * folder share ENOENT.
 */
#include "platform/system/system_reason.h"

#include <cerrno>

#include "platform/system/errors.h"

namespace platform {

std::string reasonText(FileFailure failure) {
    switch (failure) {
        case FileFailure::NoSuchFile:
        case FileFailure::NoSuchFolder:
            return systemReason(ENOENT);
        case FileFailure::IsAFolder:
            return systemReason(EISDIR);
        case FileFailure::AccessDenied:
            return systemReason(EACCES);
        case FileFailure::NotAFolder:
            return systemReason(ENOTDIR);
    }
    // Reached only with a value that is none of the enumerators.
    return {};
}

}  // namespace platform
