#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// The yardstick R that the benchmarks' goals are ratios to: one plain pass over the word
// file's bytes, the least any reading of the file can cost.
namespace bench {

inline constexpr const char* kReferenceName = "BM_Reference";

// The LF bytes in [p, end), found with memchr. Inline, as the Win32 timing program, built
// without the benchmark library, measures the same pass.
inline size_t countLineFeeds(const char* p, const char* end) {
    size_t lines = 0;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) !=
           nullptr) {
        ++lines;
        ++p;
    }
    return lines;
}

// Registers kReferenceName, timing countLineFeeds over `bytes`; they must outlive the run.
void registerReference(std::string_view bytes);

}  // namespace bench
