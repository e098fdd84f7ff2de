#pragma once

#include <vector>

#include "platform/text/line_blocks.h"

namespace platform {

// One build of the block passes, for an instruction set.
struct BlockPasses {
    const char* name;
    decltype(&scanBlocks) scan;
    decltype(&skipLines) skip;
    decltype(&lineEndsIn) endsIn;
};

// The builds this program has that this processor can run, the one in use first.
std::vector<BlockPasses> blockPassVariants();

}  // namespace platform
