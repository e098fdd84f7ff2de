#pragma once

#include <string>

namespace platform {

// Makes the named folder the current one, against which relative file names are resolved.
// Fails with EFOpenError naming the folder's full path.
void changeFolder(const std::string& name);

}  // namespace platform
