#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "file_io.h"

namespace lookup {

// An ordered list of 8-bit text lines: the system's one container for data. Lines never hold
// CR, LF or NUL, and keep the order in which they were loaded or appended.
//
// A loaded file stays in memory as it was read, terminators and all, with the offset where
// each line starts: a million-line dictionary costs its own bytes plus four bytes a line, and
// loading it copies nothing.
class LineList {
public:
    int count() const { return static_cast<int>(starts_.size()); }

    // Line i; fails with EStringListError. The view lasts until the list next changes.
    std::string_view get(int i) const;
    // Line i, for callers that have checked that 0 <= i < count().
    std::string_view lineAt(int i) const noexcept;
    // Replaces line i, or appends when i equals the count; fails with EOutOfResources.
    void put(int i, std::string_view line);
    void append(std::string_view line);
    void clear();
    // Index of the first line equal to `line` when case is ignored, or -1.
    int find(std::string_view line) const;

    // Replaces the content with the lines of `bytes`: CR LF, a lone CR and a lone LF each end a
    // line, a NUL ends the text, and a terminator at the very end adds no empty line.
    void setText(platform::Bytes bytes);
    // setText on the file's bytes; a failure leaves the list as it was.
    void load(const std::string& name);
    // Writes every line followed by CR LF, replacing the file.
    void save(const std::string& name) const;

    // Bytes of memory the list holds on to.
    size_t memoryUsage() const;

private:
    platform::Bytes text_;          // the lines, each followed by its terminator (the last may lack one)
    platform::Buffer<uint32_t> starts_;  // where each line begins in text_
};

}  // namespace lookup
