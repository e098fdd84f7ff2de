#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lookup/direction.h"
#include "platform/files/file_reader.h"
#include "platform/files/file_window.h"

namespace lookup {

// A single query's lookup without a line list or an index. Both files are opened with the pair
// and passed over once, a window at a time and in step: the word file to its end for the matching
// entries, the meaning file, as each result is found, only as far as that result's meaning.
// Only the different entries found and their meanings are copied out, so memory stays small
// however large the pair. Its outcome is that of the search and the meaning lookup of every
// result (see search.h), which is what marudin-lookup prints for one query.
class OneShotPair {
public:
    using Visit = std::function<void(std::string_view entry, std::string_view meaning)>;

    // Opens the direction's pair in `folder` ("" for the current one); fails with EFOpenError
    // as loading it would, the word file first. The files are seen in place where the system
    // can hold them as they are (HeldFile), else read a window at a time; with `piece`, they are
    // always read, that many bytes at a time.
    explicit OneShotPair(const Direction& direction, const std::string& folder = {},
                         std::optional<size_t> piece = {});

    // Calls `visit` for every entry that begins with `query` (Windows-1254 bytes), case
    // ignored, in file order, with the meaning that picking it shows; returns how many there
    // were. The texts given to `visit` last only for the call. Fails with EStringListError at
    // the first result whose meaning line is missing, after visiting the ones before it, as the
    // search and the meaning lookup do, and with EFOpenError when a file cannot be read on,
    // after visiting the results found before. The files are read by the first call, so it is
    // the only one.
    int lookUp(std::string_view query, const Visit& visit);

private:
    platform::FileReader words_;
    platform::FileReader meanings_;
    std::optional<size_t> piece_;
};

}  // namespace lookup
