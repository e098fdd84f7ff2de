#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/held_file.h"
#include "platform/system/buffer.h"
#include "platform/text/line_scan.h"
#include "platform/text/line_split.h"

namespace platform {

// An ordered list of 8-bit text lines: the system's one container for data. Lines never hold
// CR, LF or NUL, and keep the order in which they were loaded or appended.
//
// A loaded file is kept as it was, terminators and all, with the offset where each line starts:
// a million-line dictionary costs its own bytes plus four bytes a line. Where the system can hold
// the file as it is (HeldFile), its bytes are seen in place; elsewhere they are read whole into
// the list's own memory. Whatever happens to the file on disk afterwards, the list holds what it
// held when it was loaded. A list loaded lazily finds its lines only as far as they are
// asked for. A list loaded sparsely keeps only every Nth line start, and finds a line from the
// nearest one kept; a compact list keeps every 16th start and each line's length in a byte.
class LineList {
public:
    LineList() = default;
    LineList(LineList&&) noexcept = default;
    LineList& operator=(LineList&&) noexcept = default;

    int count() const;
    // Whether line i exists, finding lines only as far as i.
    bool has(int i) const;

    // Line i; fails with EStringListError. The view lasts until the list next changes.
    std::string_view get(int i) const;
    // Line i, for callers that know it exists and has been found (has(i), or below count()).
    std::string_view lineAt(int i) const noexcept {
        if (every_ != 1) return sparseLineAt(static_cast<size_t>(i));
        const size_t next = static_cast<size_t>(i) + 1 < lines_ ? starts_[i + 1] : size_;
        return lineBetween(data_, starts_[static_cast<size_t>(i)], next);
    }
    // For reading many lines from scattered places (has(i), or below count()): a hint that line
    // i's start is about to be looked up, and where its text is, without finding its end.
    void prefetchStart(int i) const noexcept {
        const auto at = static_cast<size_t>(i);
        prefetch(&starts_[at / every_]);
        if (!lengths_.empty()) prefetch(&lengths_[at - at % every_]);
    }
    const char* lineData(int i) const noexcept { return data_ + startOf(static_cast<size_t>(i)); }
    // Replaces line i, or appends when i equals the count; fails with EOutOfResources.
    void put(int i, std::string_view line);
    void append(std::string_view line);
    void clear();
    // Index of the first line equal to `line` when case is ignored, or -1.
    int find(std::string_view line) const;

    // Replaces the content with the lines of the file: CR LF, a lone CR and a lone LF each end a
    // line, a NUL ends the text, and a terminator at the very end adds no empty line. A failure
    // leaves the list as it was.
    void load(const std::string& name);
    // The same, but lines are found only as far as they are asked for: a meaning list need not
    // be split further than the meanings looked up.
    void loadLazily(const std::string& name);
    // The same two, into the memory the list holds now where it has room (for the line starts,
    // and for the bytes of a file that is read), so that loading again touches no fresh pages.
    // A failure leaves the list empty.
    void reload(const std::string& name);
    void reloadLazily(const std::string& name);
    // The same, split as it is read, while its bytes are still in the processor's cache (a held
    // file's pages are let go once it is split), keeping only every `every`-th line start: a
    // meaning list costs a fraction of a byte a line beyond its text, and any meaning is found by
    // counting at most every - 1 lines. Into the memory the list holds now where it has room; a
    // failure leaves the list empty.
    void reloadSparse(const std::string& name, size_t every);
    // The same as reload, but each line's length (to the next line's start) is kept in a byte
    // where it fits, with only every 16th line start: a word list costs a byte and a quarter a
    // line beyond its text, and a line is found from the nearest start kept by adding at most
    // 15 lengths. Fresh memory, which the system gives a page at a time, costs more than the
    // adding.
    void reloadCompact(const std::string& name);
    // Writes every line followed by CR LF, replacing the file.
    void save(const std::string& name) const;

    // The first bytes of line i (has(i)): up to `n` of them, fewer when the line is shorter,
    // without finding where the line ends. For the index, which reads a million of them.
    std::string_view lineBeginning(int i, size_t n) const noexcept {
        const size_t at = static_cast<size_t>(i);
        const size_t begin = startOf(at);
        if (every_ == 1 && at + 1 < lines_) return beginningAt(begin, starts_[at + 1] - begin, n);
        return beginningAt(begin, lengths_.empty() ? 0 : lengths_[at], n);
    }

    // Calls `visit(i, lineBeginning(i, n))` for each line i in [from, to) (to at most count()),
    // in order: for a pass over many lines, which a compact list finds one after another.
    template <typename Visit>
    void forEachBeginning(size_t from, size_t to, size_t n, Visit&& visit) const {
        if (lengths_.empty()) {
            for (size_t i = from; i < to; ++i) visit(i, lineBeginning(static_cast<int>(i), n));
            return;
        }
        size_t begin = from < to ? startOf(from) : 0;
        for (size_t i = from; i < to; ++i) {
            const size_t length = lengths_[i];
            visit(i, beginningAt(begin, length, n));
            if (i + 1 < to) begin = length != 0 ? begin + length : startOf(i + 1);
        }
    }

    // The text's length in bytes, up to a NUL once one is found: at least the count of lines.
    size_t textBytes() const noexcept { return size_; }

    // Bytes of memory the list holds: its text and the line starts found or kept.
    size_t memoryUsage() const;

private:
    size_t startOf(size_t i) const noexcept { return every_ == 1 ? starts_[i] : sparseStartOf(i); }
    // The first bytes of the line at `begin`, up to `n`, which are all its text when `length`,
    // its bytes to the next line's start (0: not known), has room for them and a terminator of
    // two bytes, the most one takes. Else a byte at a time: `n` is a few bytes, too few for
    // textEnd's steps to pay.
    std::string_view beginningAt(size_t begin, size_t length, size_t n) const noexcept {
        if (length >= n + 2) return {data_ + begin, n};
        size_t have = 0;
        while (have < n && begin + have < size_ && !endsText(data_[begin + have])) ++have;
        return {data_ + begin, have};
    }
    size_t sparseStartOf(size_t i) const noexcept;
    std::string_view sparseLineAt(size_t i) const noexcept;
    // Takes `bytes` as the text, with `starts` (whatever it holds) for the line starts' memory.
    void openText(Bytes bytes, Buffer<uint32_t> starts = {});
    // Takes the named file's text, held where it can be (all its pages at once with `touchAll`),
    // else read into `reuse`; fails with EFOpenError.
    void takeFile(const std::string& name, bool touchAll, Bytes reuse);
    void startSplit(const char* text, size_t size, Buffer<uint32_t> starts);
    // Takes the named file's text (takeFile, all its pages at once with `splitNow`) and starts
    // its split.
    void openFile(const std::string& name, bool splitNow, Bytes reuse, Buffer<uint32_t> starts);
    // The same, into the memory the list holds now.
    void reopen(const std::string& name, bool splitNow);
    // Finds lines until line `wanted` and its end are known, or the text ends.
    void findLinesTo(size_t wanted) const;
    void findLinesInNextChunk() const;
    // Splits the whole text at once for a compact list, into `starts` and `lengths` where they
    // have room.
    void splitCompact(Buffer<uint32_t> starts, Buffer<uint8_t> lengths);
    void finishForEditing();

    Bytes owned_;    // the text, as read or set, then as changed here
    HeldFile held_;  // or the text as the file holds it, when it is held
    const char* data_ = nullptr;
    // Found as the lines are asked for; a finished list's starts_ holds exactly its lines.
    mutable Buffer<uint32_t> starts_;  // where each line begins
    mutable size_t lines_ = 0;         // lines found
    mutable size_t size_ = 0;          // the text's length, up to a NUL once found
    mutable size_t scanned_ = 0;       // bytes looked at
    mutable size_t prefaulted_ = 0;    // starts_ entries given memory ahead
    mutable bool finished_ = true;
    size_t every_ = 1;  // starts_[k] is where line k * every_ begins
    // A compact list's line lengths, each to the next line's start; 0 where it takes more than a
    // byte. Empty for other lists.
    Buffer<uint8_t> lengths_;
};

}  // namespace platform
