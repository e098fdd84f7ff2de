/*
 * Words the messages of the exceptions, so code that throws passes only the index, path or text at
 * fault. systemReason turns an errno value into text that can serve as the `reason` ending a file
 * error's message.
 */
#include "errors.h"

#include <cstring>

namespace platform {

EStringListError::EStringListError(long long index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

EOutOfResources::EOutOfResources() : Exception("Unable to insert a line") {}

EFOpenError::EFOpenError(const std::string& path, const std::string& reason)
    : Exception("Cannot open file \"" + path + "\". " + reason) {}

EFCreateError::EFCreateError(const std::string& path, const std::string& reason)
    : Exception("Cannot create file \"" + path + "\". " + reason) {}

EConvertError::EConvertError(const std::string& text)
    : Exception("'" + text + "' is not a valid integer value") {}

EInvalidGraphic::EInvalidGraphic() : Exception("Bitmap image is not valid") {}

std::string systemReason(int errnum) {
    // Copied at once, because a later strerror call may overwrite its buffer.
    std::string reason = std::strerror(errnum);
    while (!reason.empty() && std::strchr(" \r\n.", reason.back()) != nullptr) reason.pop_back();
    return reason;
}

}  // namespace platform
