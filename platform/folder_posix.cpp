#include <unistd.h>

#include <cerrno>

#include "errors.h"
#include "file_io.h"
#include "folder.h"

namespace platform {

void changeFolder(const std::string& name) {
    if (::chdir(name.c_str()) != 0) throw EFOpenError(fullPath(name), systemReason(errno));
}

}  // namespace platform
