/*
 * Joins the two files of a dictionary pair, line by line, into one tab-separated text. Both files
 * are first checked for a NUL, then two readers advance in step under one line counter, which also
 * numbers the errors. Any failure throws, so no partial text is returned.
 */
#include "tool/tsv_export.h"

#include <cstdint>

#include "platform/system/buffer.h"
#include "platform/system/errors.h"
#include "platform/text/cp1254.h"
#include "platform/text/line_split.h"

namespace tool {
namespace {

void failAtNul(const DictionaryFile& file) {
    if (file.hasNul()) {
        throw platform::ELineError(
            file.name, file.nulLine(), 0,
            "A NUL byte ends the text here, so what follows it would be lost");
    }
}

void failOnTab(const DictionaryFile& file, std::uint64_t line, std::string_view text,
               const char* part) {
    if (text.find('\t') != std::string_view::npos) {
        throw platform::ELineError(
            file.name, line, 0,
            std::string("The ") + part + " holds a TAB, which would split the exported line there");
    }
}

}  // namespace

std::string exportTsv(const PairFiles& pair) {
    failAtNul(pair.words);
    failAtNul(pair.meanings);
    // Room for the text at once, with its memory: a byte a character and an eighth more for the
    // characters from U+0080 up, which take two or three; a text with more of them grows.
    std::string tsv;
    // Dividing first rounds down: 100 bytes give 12 * 9 = 108, and fewer than 8 give 0, where the
    // string simply grows.
    const size_t room = (pair.words.textSize + pair.meanings.textSize) / 8 * 9;
    tsv.reserve(room);
    platform::prefault(tsv.data(), room);
    platform::LineReader words(pair.words.bytes.data(), pair.words.textSize);
    platform::LineReader meanings(pair.meanings.bytes.data(), pair.meanings.textSize);
    std::uint64_t line = 1;
    for (std::string_view entry; words.next(entry); ++line) {
        std::string_view meaning;
        // A meaning is read only after an entry was, so a surplus meaning is still unread when the
        // loop ends.
        if (!meanings.next(meaning)) {
            throw platform::ELineError(
                pair.words.name, line, 0,
                "The entry has no meaning: " + linesEnd(pair.meanings.name, line - 1));
        }
        if (entry.empty()) {
            throw platform::ELineError(pair.words.name, line, 0,
                                       "The entry is empty, and import takes no empty entry");
        }
        failOnTab(pair.words, line, entry, "entry");
        // An empty meaning passes and leaves the TAB right before the LF.
        failOnTab(pair.meanings, line, meaning, "meaning");
        platform::cp1254::appendUtf8(tsv, entry);
        tsv += '\t';
        platform::cp1254::appendUtf8(tsv, meaning);
        tsv += '\n';
    }
    // After 3 entries `line` is 4, the surplus meaning's own line, and `line - 1` is the word
    // count.
    if (std::string_view meaning; meanings.next(meaning)) {
        throw platform::ELineError(
            pair.meanings.name, line, 0,
            "The meaning has no entry: " + linesEnd(pair.words.name, line - 1));
    }
    return tsv;
}

}  // namespace tool
