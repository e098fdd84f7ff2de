#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/line_split.h"

// marudin-dict import's conversion: a word list kept as UTF-8 text into a dictionary pair.
namespace tool {

// A pair's two files, as the bytes to write.
struct PairBytes {
    std::string words;
    std::string meanings;
};

// The most bytes of text a pair could ever be made from. Each character Windows-1254 holds takes
// at most three bytes in UTF-8, and a line's TAB and line end (three bytes at most) become four
// bytes of CR LF, so the text is at most three times both files' bytes, and a byte order mark.
inline constexpr std::uint64_t kMaxTsvBytes = 6 * std::uint64_t{platform::kMaxTextBytes} + 3;

// The conversion of UTF-8 text of `entry<TAB>meaning` lines, ended by LF or CR LF (the last
// one's end may be left out), after an optional byte order mark, into Windows-1254 bytes with
// CR LF after every line. The text may come in pieces of any size, cut anywhere, so that a
// stream is converted as it is read, and never held whole.
//
// Fails with ELineError naming the source, the line and the column (in characters) of the first
// thing the pair could not hold as it is: bytes that are not UTF-8, a character Windows-1254
// lacks, a NUL, a CR not before an LF, a line without a TAB or with a second one, or an empty
// entry; and with ELineError naming the line alone as soon as either file would hold more than
// platform::kMaxTextBytes, the most a dictionary file may hold, so that an endless stream stops
// there, having cost no more memory than the largest pair.
class TsvImporter {
public:
    // `expectedBytes`, the text's size when known, lets the files' room be taken at once;
    // `maxFileBytes` is the most either file may hold (smaller only in tests).
    explicit TsvImporter(std::string source, std::uint64_t expectedBytes = 0,
                         std::uint64_t maxFileBytes = platform::kMaxTextBytes);

    // The next piece of the text.
    void take(std::string_view piece);
    // The pair, once the whole text has been taken.
    PairBytes finish();

private:
    // Converts `text`, all but the bytes that may belong to what comes next when `last` is not
    // set; returns how many it used.
    std::size_t convert(std::string_view text, bool last);
    std::size_t convertOne(std::string_view text, std::size_t at);
    void endLine();
    void checkSize() const;
    [[noreturn]] void fail(const std::string& problem) const;

    std::string source_;
    std::uint64_t maxFileBytes_;
    PairBytes pair_;
    std::string* out_ = &pair_.words;  // the entry until the TAB, then the meaning
    std::string held_;                 // bytes kept for the next piece: a cut-off character or CR
    bool started_ = false;             // whether the byte order mark has been looked for
    std::uint64_t line_ = 1;
    std::uint64_t column_ = 0;  // characters of the line converted so far
};

// The pair for the whole `text`, as TsvImporter converts it.
PairBytes importTsv(std::string_view text, const std::string& source);

}  // namespace tool
