#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/buffer.h"

// Whole-file reading and writing. Names are used as given, so a relative name is resolved
// against the current working directory; failures name the file by its full path.
namespace platform {

std::string fullPath(const std::string& name);

// The file's bytes, unchanged. Only a regular file is read, and opening never waits (a FIFO or
// a device in a file's place fails at once). Fails with EFOpenError, or with EOutOfResources
// when the file holds more than `maxBytes`, before anything is read.
Bytes readFile(const std::string& name, std::uint64_t maxBytes = UINT64_MAX);

// Replaces the file with `bytes`. A name that is a symbolic link writes the link's final
// target when that lies in the link's folder or below it, and otherwise fails without writing
// anything. A temporary file beside the target is written, flushed to disk and renamed over it,
// so a failure leaves the old file as it was and no temporary file behind; where the folder
// forbids the temporary file but the file itself may be written, it is rewritten in place, its
// room taken first so that a full disk leaves it as it was (only a kill halfway through can then
// damage it). A file that has no write permission is never touched. Fails with EFCreateError.
void writeFile(const std::string& name, std::string_view bytes);

// Whether nothing at all stands at the name (as opposed to a file that exists but cannot be read).
bool fileMissing(const std::string& name);

}  // namespace platform
