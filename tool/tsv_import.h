#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/errors.h"
#include "platform/text/line_split.h"

// marudin-dict import's conversion: a word list kept as text into a dictionary pair.
namespace tool {

// A pair's two files, as the bytes to write, and where the text's own lines went.
struct PairBytes {
    std::string words;
    std::string meanings;
    // The text's empty lines that were skipped before its last entry, as runs of lines: an
    // entry's line in the text is its line in the files plus the skipped lines before it.
    struct Skipped {
        std::uint64_t first;  // in the text, from 1
        std::uint64_t count;
    };
    std::vector<Skipped> skipped;

    // The line of the text that the files' line `line` (from 1) came from.
    std::uint64_t textLine(std::uint64_t line) const;
};

// The most bytes of text a pair could ever be made from. Each character Windows-1254 holds takes
// at most three bytes in UTF-8, and a line's TAB and line end (three bytes at most) become four
// bytes of CR LF, so the text is at most three times both files' bytes, and a byte order mark.
inline constexpr std::uint64_t kMaxTsvBytes = 6 * std::uint64_t{platform::kMaxTextBytes} + 3;

// How the text's bytes are read.
enum class TextEncoding {
    Utf8,         // UTF-8; UTF-16 too, when it starts with its byte order mark
    Windows1254,  // already the files' code page: the bytes are taken as they are
};

struct ImportSettings {
    TextEncoding from = TextEncoding::Utf8;
    // A character Windows-1254 lacks becomes its substitute (substituteFor) rather than
    // refusing the text.
    bool replace = false;
};

// The character that stands for `codePoint`, one Windows-1254 lacks, when the text is imported
// with ImportSettings::replace: a close Windows-1254 letter or sign where there is one, else '?'.
char32_t substituteFor(char32_t codePoint);

// The UTF-8 bytes of a code point.
std::string utf8Of(char32_t codePoint);

// A character replaced on the way in.
struct Replacement {
    std::uint64_t line;
    std::uint64_t column;
    char32_t from;
    char32_t to;
};

// What the conversion did beyond converting, for the user to be told.
struct ImportNotes {
    // Empty lines skipped among the entries (those after the last entry go unmentioned): the
    // first few, and how many in all.
    std::vector<std::uint64_t> emptyLines;
    std::uint64_t emptyLineCount = 0;
    // Lines whose entry or meaning had spaces around it, trimmed, and the first of them.
    std::uint64_t trimmedLines = 0;
    std::uint64_t firstTrimmed = 0;
    // Characters replaced: how many in all, on how many lines, and the first one of each of the
    // first few lines.
    std::uint64_t replaced = 0;
    std::uint64_t replacedLines = 0;
    std::vector<Replacement> replacements;
};

// How many lines a list of problems or notes names one by one before it only counts the rest.
inline constexpr size_t kShownProblems = 20;
inline constexpr size_t kShownNotes = 5;

// Text that could not be taken, with every line that was wrong in it: the first
// kShownProblems (and the one that stopped the reading, if one did), how many lines there were
// in all, and a word on what to do, when there is one. It is the first problem itself, too.
class TextRefused : public platform::ELineError {
public:
    TextRefused(std::vector<platform::ELineError> problems, std::uint64_t count,
                std::string advice);
    const std::vector<platform::ELineError>& problems() const { return problems_; }
    std::uint64_t count() const { return count_; }
    const std::string& advice() const { return advice_; }

private:
    std::vector<platform::ELineError> problems_;
    std::uint64_t count_;
    std::string advice_;
};

// The conversion of text of `entry<TAB>meaning` lines, ended by LF or CR LF (the last one's end
// may be left out), into Windows-1254 bytes with CR LF after every line. UTF-8 text may start
// with a byte order mark; one of UTF-16 (either byte order) makes it UTF-16 text. The text may
// come in pieces of any size, cut anywhere, so that a stream is converted as it is read, and
// never held whole. Spaces around an entry or a meaning are trimmed, and empty lines skipped.
//
// Fails with TextRefused naming the source, the line and the column (in characters) of the
// first thing on each line that the pair could not hold as it is: bytes that are not UTF-8 (or
// UTF-16), a character Windows-1254 lacks, a CR not before an LF, a line without a TAB or with a
// second one, or an empty entry; it goes on to the end of the text first, so that every such
// line is named. A NUL stops it there, and so does either file growing past
// platform::kMaxTextBytes, the most a dictionary file may hold (naming the line alone), so that
// an endless stream stops, having cost no more memory than the largest pair.
class TsvImporter {
public:
    // `expectedBytes`, the text's size when known, lets the files' room be taken at once;
    // `maxFileBytes` is the most either file may hold (smaller only in tests).
    explicit TsvImporter(std::string source, std::uint64_t expectedBytes = 0,
                         std::uint64_t maxFileBytes = platform::kMaxTextBytes,
                         ImportSettings settings = {});

    // The next piece of the text.
    void take(std::string_view piece);
    // The pair, once the whole text has been taken.
    PairBytes finish();
    // What was done on the way; complete once finish() has returned.
    const ImportNotes& notes() const { return notes_; }

private:
    void feed(std::string_view piece, bool last);
    void feedText(std::string_view text, bool last);
    std::string fromUtf16(std::string_view bytes, bool last);
    // Converts `text`, all but the bytes that may belong to what comes next when `last` is not
    // set; returns how many it used.
    std::size_t convert(std::string_view text, bool last);
    std::size_t convertOne(std::string_view text, std::size_t at);
    void endEntry();
    void endLine();
    // Trims the spaces around what *out_ holds from `from` on; returns whether there were any.
    bool trim(std::size_t from);
    void checkSize();
    // A problem on the current line: the first one of each line is kept, and the line goes on
    // being converted only to find where it ends.
    void problem(const std::string& text);
    [[noreturn]] void stop(platform::ELineError last);

    std::string source_;
    std::uint64_t maxFileBytes_;
    ImportSettings settings_;
    PairBytes pair_;
    ImportNotes notes_;
    std::string* out_ = &pair_.words;  // the entry until the TAB, then the meaning
    std::string held_;                 // bytes kept for the next piece: a cut-off character or CR
    std::string start_;                // the first bytes, until a byte order mark can be told
    bool started_ = false;             // whether the byte order mark has been looked for
    enum class Utf16 { No, LittleEndian, BigEndian } utf16_ = Utf16::No;
    std::string held16_;  // UTF-16 bytes kept for the next piece: half a unit, or a pair's first
    std::uint64_t taken_ = 0;  // bytes of text taken so far
    std::uint64_t line_ = 1;
    std::uint64_t column_ = 0;    // characters of the line converted so far
    std::size_t fieldStart_ = 0;  // where the current entry or meaning starts in *out_
    bool lineTrimmed_ = false;
    bool lineReplaced_ = false;
    bool lineBad_ = false;
    std::uint64_t emptyRun_ = 0;  // empty lines since the last entry
    std::vector<platform::ELineError> problems_;
    std::uint64_t badLines_ = 0;
    bool notUtf8_ = false;         // some line's bytes were not UTF-8
    bool notWindows1254_ = false;  // some byte is one Windows-1254 leaves undefined
};

// The pair for the whole `text`, as TsvImporter converts it.
PairBytes importTsv(std::string_view text, const std::string& source, ImportSettings settings = {});

}  // namespace tool
