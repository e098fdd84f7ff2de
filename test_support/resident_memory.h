#pragma once

#if defined(__linux__)
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace test_support {

// The process's resident memory now, in bytes.
inline std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace test_support
#endif
