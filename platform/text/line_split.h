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

// Where the line `count` lines after the one that starts at `pos` starts, in a text of `size`
// bytes that holds no NUL and has that many more lines. The lines between are counted by the
// scanner's blocks, never split.
size_t startAfterLines(const char* text, size_t pos, size_t size, size_t count);

// The split of a text that keeps only every `every`-th line start (lines 0, every, 2 every, ...),
// fed the text as it is read, so that each piece is split while it is still in the processor's
// cache. The lines between kept starts are counted, never written out: a list that keeps one
// start in 16 costs a quarter of a byte a line, and finds any line from the nearest kept start
// with startAfterLines.
class SparseSplit {
public:
    // `starts`, whatever it holds, gives its memory to the kept starts where it has room.
    SparseSplit(size_t every, size_t size, Buffer<uint32_t> starts = {});

    // Splits what is known of the text: its first `known` bytes, the whole text when `whole`
    // (say, of a file cut short while it was read). Nothing more is split once a NUL is found.
    void advance(const char* text, size_t known, bool whole);

    // Once the whole text is split: its length up to a NUL, its lines, and the kept starts.
    size_t size() const { return size_; }
    size_t lines() const { return lines_; }
    Buffer<uint32_t> takeStarts();

private:
    void lineStartsAt(size_t start);
    void endAtNul(const char* text, size_t at);

    size_t every_;
    Buffer<uint32_t> starts_;
    size_t kept_ = 0;
    size_t size_;
    size_t pos_ = 0;      // bytes split
    size_t toNext_;       // line starts to pass until the next kept one
    size_t lines_ = 0;    // lines begun
    bool ended_ = false;  // a NUL was found, or the whole text split
};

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
