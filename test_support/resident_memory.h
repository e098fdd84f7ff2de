#pragma once

#include <cstddef>

namespace test_support {

// The process's resident memory now, in bytes, as /proc/self/statm shows it; 0 on a system
// without that file. Not built for Windows.
std::size_t residentBytes();

}  // namespace test_support
