#pragma once

#include <span>
#include <string_view>

namespace tool {

// A terminal program's own work, given its arguments after its name; returns the exit status.
using ProgramWork = int (*)(std::span<const std::string_view> arguments);

// What every terminal program's main does around its work: standard streams that pass bytes
// unchanged, the arguments in UTF-8 on every system, and every failure that gets this far a
// message after "PROGRAM: " on standard error (a platform failure in the error box's words,
// platform::shownText) and status 2, never an abort.
int programMain(std::string_view program, int argc, char* argv[], ProgramWork work);

}  // namespace tool
