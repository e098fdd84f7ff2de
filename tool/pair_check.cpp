#include "tool/pair_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>
#include <vector>

#include "lookup/first_occurrences.h"
#include "lookup/shown_row.h"
#include "platform/system/buffer.h"
#include "platform/text/cp1254.h"
#include "platform/text/line_split.h"
#include "tool/entry_order.h"

namespace tool {
namespace {

// How much of a line a finding quotes: enough to recognise it.
constexpr size_t kQuotedBytes = 60;

// The bytes of `line` that a finding quotes, not cutting a UTF-8 character in two.
std::string_view quotedPart(std::string_view line) {
    if (line.size() <= kQuotedBytes) return line;
    size_t end = kQuotedBytes;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    return line.substr(0, end);
}

// `text` in quotes, with "…" after it when `cut`. Built step by step: GCC 12 misreads
// "\"" + std::string(...) as an overlapping copy.
std::string inQuotes(std::string_view text, bool cut) {
    std::string out = "\"";
    out += text;
    if (cut) out += "…";
    out += '"';
    return out;
}

// The line as the window shows it, in quotes, cut short with "…".
std::string quoted(std::string_view line) {
    const std::string_view part = quotedPart(line);
    return inQuotes(platform::cp1254::toUtf8(part), part.size() < line.size());
}

// The same bytes read as the UTF-8 they very likely are.
std::string quotedAsUtf8(std::string_view line) {
    const std::string_view part = quotedPart(line);
    return inQuotes(platform::cp1254::validUtf8(part), part.size() < line.size());
}

// Where the first byte from 0x80 up is, eight bytes at a time: most lines have none.
size_t firstHighByte(std::string_view line) {
    size_t i = 0;
    for (; i + 8 <= line.size(); i += 8) {
        std::uint64_t block = 0;
        std::memcpy(&block, line.data() + i, 8);
        if ((block & 0x8080808080808080u) != 0) break;
    }
    for (; i < line.size(); ++i) {
        if (static_cast<unsigned char>(line[i]) >= 0x80) return i;
    }
    return line.size();
}

// Very likely UTF-8 rather than Windows-1254: it has bytes from 0x80 up, and all of them make
// whole UTF-8 characters, which real Windows-1254 text hardly ever does by chance.
bool looksLikeUtf8(std::string_view line) {
    size_t i = firstHighByte(line);
    if (i == line.size()) return false;
    while (i < line.size()) {
        if (static_cast<unsigned char>(line[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto character = platform::cp1254::utf8CharacterAt(line, i);
        if (!character) return false;
        i += character->length;
    }
    return true;
}

std::string counted(size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The findings, written to the output some tens of kilobytes at a time: a pair can have a
// finding on every line.
class Report {
public:
    explicit Report(std::ostream& out) : out_(out) {}
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    ~Report() { flush(); }

    void add(const std::string& file, std::uint64_t line, const std::string& finding) {
        text_ += file;
        if (line != 0) {
            text_ += ':';
            text_ += std::to_string(line);
        }
        text_ += ": ";
        text_ += finding;
        text_ += '\n';
        ++count_;
        if (text_.size() >= (size_t{64} << 10)) flush();
    }

    // What every line of either file is checked for.
    void checkLine(const std::string& file, std::uint64_t line, std::string_view text) {
        if (looksLikeUtf8(text)) {
            add(file, line,
                "UTF-8 text, shown garbled: " + quoted(text) + " for " + quotedAsUtf8(text));
        }
        if (text.size() > lookup::kShownRowBytes) {
            add(file, line,
                std::to_string(text.size()) + " bytes: a window row shows only the first " +
                    std::to_string(lookup::kShownRowBytes));
        }
    }

    void checkNul(const DictionaryFile& file) {
        if (!file.hasNul()) return;
        add(file.name, file.nulLine(),
            "a NUL byte ends the text: the " + std::to_string(file.bytes.size() - file.textSize) +
                " bytes from it on are never read");
    }

    size_t count() const { return count_; }

private:
    void flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

    std::ostream& out_;
    std::string text_;
    size_t count_ = 0;
};

// How many lines the text has.
size_t lineCount(const DictionaryFile& file) {
    size_t count = 0;
    platform::LineReader lines(file.bytes.data(), file.textSize);
    for (std::string_view line; lines.next(line);) ++count;
    return count;
}

// The word file's lines are looked at so many at a time, so that what the check holds besides
// the pair is in proportion to its different entries, not to its lines.
constexpr size_t kBlockLines = size_t{1} << 16;

}  // namespace

size_t checkPair(const PairFiles& pair, std::ostream& out) {
    const DictionaryFile& words = pair.words;
    const DictionaryFile& meanings = pair.meanings;
    const size_t entryCount = lineCount(words);
    const size_t meaningCount = lineCount(meanings);

    Report report(out);
    const std::string counts = counted(meaningCount, "line", "lines") + ", ";
    const std::string ofWords =
        " than the " + counted(entryCount, "entry", "entries") + " of " + words.name;
    if (meaningCount < entryCount) {
        report.add(meanings.name, 0, counts + "fewer" + ofWords);
    } else if (meaningCount > entryCount) {
        const size_t first = entryCount + 1;
        report.add(meanings.name, 0,
                   counts + "more" + ofWords + ": " +
                       (first == meaningCount ? "line " + std::to_string(first) + " is"
                                              : "lines " + std::to_string(first) + " to " +
                                                    std::to_string(meaningCount) + " are") +
                       " never shown");
    }

    // Every entry is met once before any is reported on: whether a longer entry that begins
    // with one comes before it is known only once all are.
    lookup::FirstOccurrences firstLines(entryCount);
    platform::Buffer<std::string_view> block;
    block.reserve(std::min(entryCount, kBlockLines));
    const auto eachBlock = [&](const auto& visit) {
        platform::LineReader wordLines(words.bytes.data(), words.textSize);
        for (size_t done = 0;; done += block.size()) {
            block.clear();
            for (std::string_view entry; block.size() < kBlockLines && wordLines.next(entry);) {
                block.push_back(entry);
            }
            if (block.empty()) break;
            visit(done, firstLines.ordersOfAll(
                            block.size(), [&block](size_t i) { return block[i]; },
                            [done](size_t i) { return static_cast<uint32_t>(done + i); }));
        }
    };
    eachBlock([](size_t, const platform::Buffer<uint32_t>&) {});
    const std::vector<uint32_t> longer = firstLongerEntries(firstLines);

    eachBlock([&](size_t done, const platform::Buffer<uint32_t>& orders) {
        for (size_t k = 0; k < block.size(); ++k) {
            const size_t i = done + k;
            const std::string_view entry = block[k];
            const std::uint64_t line = i + 1;
            report.checkLine(words.name, line, entry);
            if (entry.empty()) {
                // No query is empty, so no search lists it; an equal one later is no news.
                report.add(words.name, line, "an empty entry, which no search finds");
                continue;
            }
            if (entry.front() == ' ' || entry.back() == ' ') {
                report.add(words.name, line,
                           quoted(entry) +
                               " has spaces around it, which typing the word leaves "
                               "out");
            }
            const uint32_t first = firstLines.firstLine(orders[k]);
            const uint32_t longerOrder = longer[orders[k]];
            if (first >= meaningCount) {
                report.add(
                    words.name, line,
                    quoted(entry) + " has no meaning: " + linesEnd(meanings.name, meaningCount));
            } else if (first != i && i < meaningCount) {
                const std::string_view earlier = firstLines.firstText(orders[k]);
                report.add(words.name, line,
                           quoted(entry) + " comes first at line " + std::to_string(first + 1) +
                               (earlier != entry ? " as " + quoted(earlier) : std::string()) +
                               ", so its meaning, line " + std::to_string(line) + " of " +
                               meanings.name + ", is never shown");
            } else if (first == i && longerOrder != kNoEntry &&
                       firstLines.firstLine(longerOrder) < i) {
                report.add(words.name, line,
                           "typing " + quoted(entry) + " in full shows the meaning of " +
                               quoted(firstLines.firstText(longerOrder)) + ", line " +
                               std::to_string(firstLines.firstLine(longerOrder) + 1) +
                               ", which begins with it and is listed first");
            }
        }
    });
    report.checkNul(words);

    // The meaning file once more, for its own lines: mapped, it is read again at little cost.
    platform::LineReader meaningsAgain(meanings.bytes.data(), meanings.textSize);
    std::uint64_t line = 0;
    for (std::string_view text; meaningsAgain.next(text);) {
        report.checkLine(meanings.name, ++line, text);
    }
    report.checkNul(meanings);
    return report.count();
}

}  // namespace tool
