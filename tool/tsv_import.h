#pragma once

#include <string>
#include <string_view>

// marudin-dict import's conversion: a word list kept as UTF-8 text into a dictionary pair.
namespace tool {

// A pair's two files, as the bytes to write.
struct PairBytes {
    std::string words;
    std::string meanings;
};

// The pair for UTF-8 text of `entry<TAB>meaning` lines, ended by LF or CR LF (the last one's end
// may be left out), after an optional byte order mark: Windows-1254 bytes with CR LF after every
// line. Fails with ELineError naming `source`, the line and the column (in characters) of the
// first thing the pair could not hold as it is: bytes that are not UTF-8, a character
// Windows-1254 lacks, a NUL, a CR not before an LF, a line without a TAB or with a second one,
// or an empty entry.
PairBytes importTsv(std::string_view text, const std::string& source);

}  // namespace tool
