#pragma once

#include <vector>

#include "platform/text/line_scan.h"

namespace platform {

// One build of the scanner's block passes, for an instruction set.
struct BlockPasses {
    const char* name;
    // findLineStarts' blocks: those of text[from, to) with a byte after them in the text's
    // `size`, up to one that holds a NUL; returns where it stopped. It does not count the lines
    // against kMaxLines.
    size_t (*starts)(const char* text, size_t from, size_t to, size_t size, uint32_t* out,
                     size_t& lines);
    decltype(&scanBlocks) scan;
    decltype(&skipLines) skip;
    decltype(&lineEndsIn) endsIn;
};

// The builds this program has that this processor can run, the one in use first.
std::vector<BlockPasses> blockPassVariants();

}  // namespace platform
