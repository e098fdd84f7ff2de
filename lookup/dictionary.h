#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lookup/direction.h"
#include "lookup/prefix_index.h"
#include "lookup/suggestion_index.h"
#include "platform/text/line_list.h"

namespace lookup {

// A direction's dictionary pair: the word list `sozcuk` and the meaning list `anlam`, whose
// line i is the meaning of word i, with the index the prefix search reads.
class Dictionary {
public:
    const platform::LineList& sozcuk() const { return sozcuk_; }
    const platform::LineList& anlam() const { return anlam_; }

    // Loads the direction's pair afresh from `folder` ("" for the current one). A pair loads whole
    // or not at all: if either file fails, the failure goes on to the caller and both lists are
    // left empty, so no lookup can show a meaning from another dictionary. Both files are held
    // in place where the system allows it, else read whole into the memory the last pair held
    // where it has room; the meaning file meanwhile on a thread of its own. Each is split as it
    // is read; the meaning list keeps only one line start in 16.
    void load(const Direction& direction, const std::string& folder = {});
    void clear();

    // The lines of the entries whose lowered beginning equals `loweredQuery` (not empty), in
    // file order.
    std::vector<uint32_t> matches(std::string_view loweredQuery) const;
    // The line of the first entry equal to entry `row` when case is ignored.
    int firstOccurrence(int row) const;

    // The index the suggestions read, made the first time it is asked for after a load.
    const SuggestionIndex& suggestionIndex() const;

    size_t memoryUsage() const;

private:
    platform::LineList sozcuk_;
    platform::LineList anlam_;
    PrefixIndex index_;
    mutable std::unique_ptr<const SuggestionIndex> suggestionIndex_;
};

}  // namespace lookup
