#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// The yardsticks that the benchmarks' figures are ratios to, timed in the same run:
// - C, what a user would call the cost of the data: the pair's files read whole into one reused
//   buffer and dropped, as `cat` to /dev/null does;
// - R, one memchr pass over the word file's bytes in memory, kept beside C.
// Both count the CPU time of the whole process, as a load that reads on two threads must.
namespace bench {

inline constexpr const char* kFileReadName = "BM_ReadFiles";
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

// Registers kFileReadName, timing the files read one after the other into a buffer of `cat`'s
// size, the same buffer for every read.
void registerFileRead(std::vector<std::string> files);

}  // namespace bench
