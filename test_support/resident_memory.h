#pragma once

#include <cstddef>

namespace test_support {

// The process's resident memory now, in bytes. Read where the system shows it (Linux's
// /proc/self/statm); elsewhere there is no such figure, and this is not built.
std::size_t residentBytes();

}  // namespace test_support
