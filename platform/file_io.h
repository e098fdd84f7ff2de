#pragma once

#include <string>
#include <string_view>

#include "buffer.h"

// Whole-file reading and writing. Names are used as given, so a relative name is resolved
// against the current working directory; failures name the file by its full path.
namespace platform {

std::string fullPath(const std::string& name);

// The file's bytes, unchanged. Fails with EFOpenError.
Bytes readFile(const std::string& name);

// Replaces the file with `bytes` in one step: a temporary file beside it is written, flushed to
// disk and renamed over it, so a failure leaves the old file as it was and no temporary file
// behind. Fails with EFCreateError.
void writeFile(const std::string& name, std::string_view bytes);

}  // namespace platform

namespace platform {

// Whether nothing at all stands at the name (as opposed to a file that exists but cannot be read).
bool fileMissing(const std::string& name);

}  // namespace platform
