#pragma once

#include <string>

#include "tool/dictionary_file.h"

// marudin-dict export's conversion: a dictionary pair into UTF-8 text that import takes back.
namespace tool {

// A line `entry<TAB>meaning<LF>` in UTF-8 for every entry of the pair, which importTsv turns back
// into the same files byte for byte when they end their lines in CR LF. Fails with ELineError at
// the first line the text could not give back: after a NUL, an entry that is empty or holds a
// TAB, a meaning that holds a TAB, an entry without a meaning line or a meaning without an entry.
std::string exportTsv(const PairFiles& pair);

}  // namespace tool
