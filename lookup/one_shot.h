#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lookup/direction.h"
#include "platform/system/buffer.h"

namespace lookup {

// A single query's lookup without a line list or an index: both files are read into memory
// when the pair is opened, the word file is split once and the meaning file only as far as
// the last meaning needed. Its outcome is that of the search and
// the meaning lookup of every result (see search.h), which is what marudin-lookup prints for
// one query.
class OneShotPair {
public:
    using Visit = std::function<void(std::string_view entry, std::string_view meaning)>;

    // Opens the direction's pair in `folder` ("" for the current one); fails with EFOpenError
    // as loading it would, the word file first.
    explicit OneShotPair(const Direction& direction, const std::string& folder = {});

    // Calls `visit` for every entry that begins with `query` (Windows-1254 bytes), case
    // ignored, in file order, with the meaning that picking it shows; returns how many there
    // were. Fails with EStringListError at the first result whose meaning line is missing,
    // after visiting the ones before it, as the search and the meaning lookup do.
    int lookUp(std::string_view query, const Visit& visit) const;

private:
    platform::Bytes words_;
    platform::Bytes meanings_;
};

}  // namespace lookup
