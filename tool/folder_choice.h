#pragma once

#include <string>

#include "platform/files/folders.h"

namespace tool {

// The folder a run reads when no --dir is given: the current one ("") when it holds any of the
// program's files (platform::holdsProgramFiles), whichever direction is asked for, otherwise the
// per-user folder that `marudin --user-folder` uses, made and seeded with the installed sample as
// that makes it (or the current one again when no per-user folder can be named). Fails as seeding
// does. Whichever it is, a file that cannot be read is reported by its full path there.
std::string defaultFolder(const platform::UserEnvironment& environment);

}  // namespace tool
