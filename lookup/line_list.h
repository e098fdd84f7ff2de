#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lookup {

// An ordered list of 8-bit text lines: the system's one container for data. Lines never hold
// CR, LF or NUL, and keep the order in which they were loaded or appended.
//
// The lines sit end to end in one buffer with an end offset per line, so a million-line
// dictionary costs its own bytes plus four bytes a line.
class LineList {
public:
    LineList() = default;

    int count() const { return static_cast<int>(ends_.size()); }

    // Line i; fails with EStringListError. The view lasts until the list next changes.
    std::string_view get(int i) const;
    // Replaces line i, or appends when i equals the count; fails with EOutOfResources.
    void put(int i, std::string_view line);
    void append(std::string_view line);
    void clear();
    // Index of the first line equal to `line` when case is ignored, or -1.
    int find(std::string_view line) const;

    // Replaces the content with the lines of `bytes`: CR LF, a lone CR and a lone LF each end a
    // line, a NUL ends the text, and a terminator at the very end adds no empty line.
    void setText(std::string bytes);
    // setText on the file's bytes; a failure leaves the list as it was.
    void load(const std::string& name);
    // Writes every line followed by CR LF, replacing the file.
    void save(const std::string& name) const;

    // Bytes of memory the list holds on to.
    size_t memoryUsage() const;

private:
    size_t start(int i) const { return i == 0 ? 0 : ends_[i - 1]; }
    std::string_view line(int i) const { return {text_.data() + start(i), ends_[i] - start(i)}; }

    std::string text_;
    std::vector<uint32_t> ends_;  // ends_[i] is where line i ends in text_
};

}  // namespace lookup
