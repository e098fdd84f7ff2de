/*
 * Changes the working directory of the whole process, every thread included, throwing when chdir
 * fails.
 */
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/folder.h"

namespace platform {

void changeFolder(const std::string& name) {
    if (::chdir(name.c_str()) != 0) throw EFOpenError(fullPath(name), systemReason(errno));
}

}  // namespace platform
