#pragma once

#include <string>

#include "lookup/direction.h"
#include "platform/files/folders.h"

namespace tool {

// The folder a run reads when no --dir is given: the current one ("") when it holds the
// direction's word file, otherwise the per-user folder that `marudin --user-folder` uses, made
// and seeded with the installed sample as that makes it (or the current one again when no
// per-user folder can be named). Fails as seeding does. Whichever it is, a file that
// cannot be read is reported by its full path there.
std::string defaultFolder(const lookup::Direction& direction,
                          const platform::UserEnvironment& environment);

}  // namespace tool
