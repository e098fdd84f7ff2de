#include <unistd.h>

#include <fstream>

#include "test_support/resident_memory.h"

namespace test_support {

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;  // stays 0 where the file cannot be read
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace test_support
