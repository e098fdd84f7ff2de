#include "platform/system/console.h"

namespace platform {

// The arguments are the bytes given; the program reads and writes them as UTF-8.
std::vector<std::string> programArguments(int argc, char** argv) {
    if (argc < 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

// POSIX streams never change bytes, and terminals take UTF-8.
void prepareStandardStreams() {}

}  // namespace platform
