#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/system/buffer.h"

// Splitting text into lines, the one rule every list and reader shares: CR LF, a lone CR and a
// lone LF each end a line, a NUL ends the text, and a terminator at the very end adds no empty
// line. Where lines end is found by the scanner, line_scan.h.
namespace platform {

// The most lines a list can count, and the most bytes of text it can hold.
inline constexpr size_t kMaxLines = 2147483647;
inline constexpr size_t kMaxTextBytes = 4294967295;

// The line that starts at `begin` when the next one starts at `next` (or the text ends there):
// whatever CR or LF ends the span is its terminator, since a line's own bytes never are.
inline std::string_view lineBetween(const char* text, size_t begin, size_t next) {
    size_t end = next;
    if (end > begin && text[end - 1] == '\n') --end;
    if (end > begin && text[end - 1] == '\r' && (end == next || text[end] == '\n')) --end;
    return {text + begin, end - begin};
}

// The lines of a text one after another, read once and kept nowhere: for a single pass over a
// file, such as one query's lookup.
class LineReader {
public:
    LineReader(const char* text, size_t size);

    // The next line, or false after the last.
    bool next(std::string_view& line);
    // Passes over the next `count` lines without looking at them; false if the text ended first.
    bool skip(size_t count);

private:
    void findMore();

    const char* text_;
    size_t size_;
    size_t scanned_ = 0;
    bool finished_ = false;
    Buffer<uint32_t> starts_;  // this chunk's line starts, and the one still open
    size_t found_ = 0;
    size_t at_ = 0;  // the next line to hand out, in starts_
};

}  // namespace platform
