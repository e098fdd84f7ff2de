#pragma once

#include <cstddef>
#include <string_view>

// The yardstick R that the benchmarks' goals are ratios to: one plain pass over the word
// file's bytes, the least any reading of the file can cost.
namespace bench {

inline constexpr const char* kReferenceName = "BM_Reference";

// The LF bytes in [p, end), found with memchr.
size_t countLineFeeds(const char* p, const char* end);

// Registers kReferenceName, timing countLineFeeds over `bytes`; they must outlive the run.
void registerReference(std::string_view bytes);

}  // namespace bench
