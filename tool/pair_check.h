#pragma once

#include <cstddef>
#include <iosfwd>

#include "tool/dictionary_file.h"

// marudin-dict check: what in a pair the window would show otherwise than its files hold it.
namespace tool {

// Writes to `out` a line for each finding, "FILE:LINE: what", in this order: a meaning file
// with fewer or more lines than the word file has entries; then in the word file, line by line,
// text that is very likely UTF-8 (and so shows garbled), a line longer than a window row shows,
// an empty entry, an entry with spaces around it, an entry whose lookup fails for want of a
// meaning line, an entry whose own meaning line is never shown because an equal one (case aside)
// comes first, and an entry that, typed in full, shows the meaning of a longer one listed before
// it that begins with it; then where a NUL ends the text; then the same for the meaning file's
// lines and NUL. Returns how many there were.
size_t checkPair(const PairFiles& pair, std::ostream& out);

}  // namespace tool
