#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lookup/direction.h"
#include "platform/system/buffer.h"

namespace tool {

// One of a pair's files as the window reads it: its text is the bytes before the first NUL.
struct DictionaryFile {
    std::string name;  // as messages name it: the folder given, then the file's own name
    platform::Bytes bytes;
    size_t textSize = 0;

    std::string_view text() const { return {bytes.data(), textSize}; }
    bool hasNul() const { return textSize < bytes.size(); }
    // The line the first NUL stands on, counting from 1 (hasNul()).
    std::uint64_t nulLine() const;
};

// A direction's pair.
struct PairFiles {
    DictionaryFile words;
    DictionaryFile meanings;
};

// "NAME ends after line N", or "NAME has no lines": where a file's lines give out, for findings
// about the line that has no counterpart there.
std::string linesEnd(const std::string& name, std::uint64_t lines);

// The direction's pair in `folder` ("" for the current one), the word file read first. Fails
// with EFOpenError as loading the pair in the window would, or with EOutOfResources for a file
// larger than a list can hold.
PairFiles readPair(const lookup::Direction& direction, const std::string& folder);

}  // namespace tool
