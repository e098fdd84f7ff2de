#pragma once

#include <string>
#include <string_view>

#include "platform/files/folders.h"
#include "platform/system/buffer.h"

// What the per-user folder needs of each system, one source per system.
namespace platform {

// The value `name` has in `environment`, or "" when it is unset.
std::string variable(const UserEnvironment& environment, std::string_view name);

// The folder the running program's file is in, or "" when the system does not say.
std::string programFolder();

// How the help names the per-user folder when the environment does not tell it.
extern const char* const kUserFolderInHelp;
// Whether a release keeps the sample beside the programs rather than in a data folder.
extern const bool kSampleBesidePrograms;

// Creates `target` holding `bytes` unless something already has that name, even something made
// meanwhile by another process: a temporary file beside it is written whole and flushed first,
// so a copy cut short never stands under the target's name. Fails with EFCreateError.
void createFileWhole(const std::string& target, const Bytes& bytes);

}  // namespace platform
