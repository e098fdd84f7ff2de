#pragma once

#include <string>
#include <vector>

// What a terminal program needs from the system before its first read or write, so its text is
// UTF-8 and its bytes are the same on every system.
namespace platform {

// The program's arguments after its own name, in UTF-8 (on Windows, from the UTF-16 command
// line, whatever the console's code page).
std::vector<std::string> programArguments(int argc, char** argv);

// Standard input, output and error pass bytes unchanged (no "\n" to "\r\n" on Windows), and a
// console shows the UTF-8 written to it.
void prepareStandardStreams();

}  // namespace platform
