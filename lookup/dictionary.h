#pragma once

#include "direction.h"
#include "line_list.h"
#include "prefix_index.h"

namespace lookup {

// A direction's dictionary pair: the word list `sozcuk` and the meaning list `anlam`, whose
// line i is the meaning of word i, with the index the prefix search reads.
class Dictionary {
public:
    const LineList& sozcuk() const { return sozcuk_; }
    const LineList& anlam() const { return anlam_; }
    const PrefixIndex& index() const { return index_; }

    // Loads the direction's pair afresh from the working directory. A pair loads whole or not
    // at all: if either file fails, the failure goes on to the caller and both lists are left
    // empty, so no lookup can show a meaning from another dictionary.
    void load(const Direction& direction);
    void clear();

    size_t memoryUsage() const;

private:
    LineList sozcuk_;
    LineList anlam_;
    PrefixIndex index_;
};

}  // namespace lookup
