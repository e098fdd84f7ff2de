#include "tool/tsv_import.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/text/cp1254.h"

namespace tool {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndian = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndian = "\xFE\xFF";

// Stands for a UTF-16 unit that makes no character: a byte UTF-8 never holds.
constexpr char kBadUnit = '\xFF';

// The bytes that need more than copying: the separators and everything from 0x80 up.
constexpr std::array<bool, 256> kLooked = [] {
    std::array<bool, 256> looked{};
    for (unsigned b = 0x80; b < 256; ++b) looked[b] = true;
    for (const unsigned char c : {'\t', '\n', '\r', '\0'}) looked[c] = true;
    return looked;
}();

// The five bytes Windows-1254 leaves undefined, and two more: text holding any of them was not
// written in that code page.
bool undefinedInWindows1254(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 0x81:
        case 0x8D:
        case 0x8E:
        case 0x8F:
        case 0x90:
        case 0x9D:
        case 0x9E:
            return true;
        default:
            return false;
    }
}

// Whether `start`, the first bytes of a text, may still turn out to be a byte order mark.
bool mayBeAMark(std::string_view start) {
    return start.size() < kByteOrderMark.size() &&
           (kByteOrderMark.starts_with(start) || kUtf16LittleEndian.starts_with(start) ||
            kUtf16BigEndian.starts_with(start)) &&
           start != kUtf16LittleEndian && start != kUtf16BigEndian;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

struct Substitute {
    char32_t from;
    char32_t to;  // a character Windows-1254 holds
};

// What --replace puts for a character Windows-1254 lacks, by code point: the same letter without
// the mark the code page cannot show (keeping the Turkish letters' marks, which it can), or the
// nearest sign. A character not here becomes '?'.
constexpr Substitute kSubstitutes[] = {
    {0x00D0, U'D'}, {0x00DD, U'Y'},  {0x00F0, U'd'},  {0x00FD, U'y'},   // Ð Ý ð ý
    {0x0100, U'A'}, {0x0101, U'a'},  {0x0102, U'A'},  {0x0103, U'a'},   // Ā ā Ă ă
    {0x0104, U'A'}, {0x0105, U'a'},  {0x0106, U'C'},  {0x0107, U'c'},   // Ą ą Ć ć
    {0x0108, U'C'}, {0x0109, U'c'},  {0x010A, U'C'},  {0x010B, U'c'},   // Ĉ ĉ Ċ ċ
    {0x010C, U'Ç'}, {0x010D, U'ç'},  {0x010E, U'D'},  {0x010F, U'd'},   // Č č Ď ď
    {0x0110, U'D'}, {0x0111, U'd'},  {0x0112, U'E'},  {0x0113, U'e'},   // Đ đ Ē ē
    {0x0114, U'E'}, {0x0115, U'e'},  {0x0116, U'E'},  {0x0117, U'e'},   // Ĕ ĕ Ė ė
    {0x0118, U'E'}, {0x0119, U'e'},  {0x011A, U'E'},  {0x011B, U'e'},   // Ę ę Ě ě
    {0x011C, U'G'}, {0x011D, U'g'},  {0x0120, U'G'},  {0x0121, U'g'},   // Ĝ ĝ Ġ ġ
    {0x0122, U'G'}, {0x0123, U'g'},  {0x0124, U'H'},  {0x0125, U'h'},   // Ģ ģ Ĥ ĥ
    {0x0126, U'H'}, {0x0127, U'h'},  {0x0128, U'I'},  {0x0129, U'i'},   // Ħ ħ Ĩ ĩ
    {0x012A, U'I'}, {0x012B, U'i'},  {0x012C, U'I'},  {0x012D, U'i'},   // Ī ī Ĭ ĭ
    {0x012E, U'I'}, {0x012F, U'i'},  {0x0134, U'J'},  {0x0135, U'j'},   // Į į Ĵ ĵ
    {0x0136, U'K'}, {0x0137, U'k'},  {0x0139, U'L'},  {0x013A, U'l'},   // Ķ ķ Ĺ ĺ
    {0x013B, U'L'}, {0x013C, U'l'},  {0x013D, U'L'},  {0x013E, U'l'},   // Ļ ļ Ľ ľ
    {0x013F, U'L'}, {0x0140, U'l'},  {0x0141, U'L'},  {0x0142, U'l'},   // Ŀ ŀ Ł ł
    {0x0143, U'N'}, {0x0144, U'n'},  {0x0145, U'N'},  {0x0146, U'n'},   // Ń ń Ņ ņ
    {0x0147, U'N'}, {0x0148, U'n'},  {0x014A, U'N'},  {0x014B, U'n'},   // Ň ň Ŋ ŋ
    {0x014C, U'O'}, {0x014D, U'o'},  {0x014E, U'O'},  {0x014F, U'o'},   // Ō ō Ŏ ŏ
    {0x0150, U'Ö'}, {0x0151, U'ö'},  {0x0154, U'R'},  {0x0155, U'r'},   // Ő ő Ŕ ŕ
    {0x0156, U'R'}, {0x0157, U'r'},  {0x0158, U'R'},  {0x0159, U'r'},   // Ŗ ŗ Ř ř
    {0x015A, U'S'}, {0x015B, U's'},  {0x015C, U'S'},  {0x015D, U's'},   // Ś ś Ŝ ŝ
    {0x0162, U'T'}, {0x0163, U't'},  {0x0164, U'T'},  {0x0165, U't'},   // Ţ ţ Ť ť
    {0x0166, U'T'}, {0x0167, U't'},  {0x0168, U'U'},  {0x0169, U'u'},   // Ŧ ŧ Ũ ũ
    {0x016A, U'U'}, {0x016B, U'u'},  {0x016C, U'U'},  {0x016D, U'u'},   // Ū ū Ŭ ŭ
    {0x016E, U'U'}, {0x016F, U'u'},  {0x0170, U'Ü'},  {0x0171, U'ü'},   // Ů ů Ű ű
    {0x0172, U'U'}, {0x0173, U'u'},  {0x0174, U'W'},  {0x0175, U'w'},   // Ų ų Ŵ ŵ
    {0x0176, U'Y'}, {0x0177, U'y'},  {0x0179, U'Z'},  {0x017A, U'z'},   // Ŷ ŷ Ź ź
    {0x017B, U'Z'}, {0x017C, U'z'},  {0x017D, U'Z'},  {0x017E, U'z'},   // Ż ż Ž ž
    {0x018F, U'E'}, {0x0218, U'Ş'},  {0x0219, U'ş'},  {0x021A, U'T'},   // Ə Ș ș Ț
    {0x021B, U't'}, {0x0251, U'a'},  {0x0254, U'o'},  {0x0259, U'e'},   // ț ɑ ɔ ə
    {0x025B, U'e'}, {0x0261, U'g'},  {0x0263, U'g'},  {0x026A, U'i'},   // ɛ ɡ ɣ ɪ
    {0x0272, U'n'}, {0x027E, U'r'},  {0x0283, U's'},  {0x028A, U'u'},   // ɲ ɾ ʃ ʊ
    {0x0292, U'z'}, {0x0294, U'\''}, {0x02BC, U'\''}, {0x02C8, U'\''},  // ʒ ʔ ʼ ˈ
    {0x02CC, U','}, {0x02D0, U':'},  {0x02D1, U'.'},  {0x2010, U'-'},   // ˌ ː ˑ ‐
    {0x2011, U'-'}, {0x2012, U'–'},  {0x2015, U'—'},  {0x2032, U'\''},  // ‑ ‒ ― ′
    {0x2033, U'"'}, {0x2044, U'/'},  {0x2212, U'-'},                    // ″ ⁄ −
};

constexpr bool sortedByCodePoint() {
    for (size_t i = 1; i < std::size(kSubstitutes); ++i) {
        if (kSubstitutes[i - 1].from >= kSubstitutes[i].from) return false;
    }
    return true;
}
static_assert(sortedByCodePoint(), "substituteFor searches the table by halves");

}  // namespace

char32_t substituteFor(char32_t codePoint) {
    const auto* found = std::lower_bound(
        std::begin(kSubstitutes), std::end(kSubstitutes), codePoint,
        [](const Substitute& substitute, char32_t c) { return substitute.from < c; });
    return found != std::end(kSubstitutes) && found->from == codePoint ? found->to : U'?';
}

std::string utf8Of(char32_t codePoint) {
    std::string out;
    appendUtf8(out, codePoint);
    return out;
}

std::uint64_t PairBytes::textLine(std::uint64_t line) const {
    for (const Skipped& run : skipped) {
        if (run.first > line) break;
        line += run.count;
    }
    return line;
}

TextRefused::TextRefused(std::vector<platform::ELineError> problems, std::uint64_t count,
                         std::string advice)
    : platform::ELineError(problems.front()),
      problems_(std::move(problems)),
      count_(count),
      advice_(std::move(advice)) {}

TsvImporter::TsvImporter(std::string source, std::uint64_t expectedBytes,
                         std::uint64_t maxFileBytes, ImportSettings settings)
    : source_(std::move(source)), maxFileBytes_(maxFileBytes), settings_(settings) {
    // Windows-1254 takes a byte a character and CR LF at most a byte more a line: the UTF-8
    // text's length is room enough for both files together.
    const auto room = static_cast<size_t>(std::min(expectedBytes, maxFileBytes));
    pair_.words.reserve(room / 4);
    pair_.meanings.reserve(room);
}

void TsvImporter::take(std::string_view piece) {
    feed(piece, false);
}

PairBytes TsvImporter::finish() {
    feed({}, true);
    if (column_ > 0 || lineBad_) endLine();
    if (!problems_.empty()) {
        std::string advice;
        if (notUtf8_ && !notWindows1254_) {
            advice = source_ +
                     ": The text is not UTF-8, but reads as Windows-1254: --from windows-1254 "
                     "imports it as that";
        }
        throw TextRefused(std::move(problems_), badLines_, std::move(advice));
    }
    return std::move(pair_);
}

void TsvImporter::feed(std::string_view piece, bool last) {
    taken_ += piece.size();
    if (taken_ > kMaxTsvBytes) {
        stop(platform::ELineError(source_, line_, 0,
                                  "The text holds more than " + std::to_string(kMaxTsvBytes) +
                                      " bytes, more than any pair of dictionary files can be "
                                      "made from"));
    }
    if (!started_) {
        if (settings_.from == TextEncoding::Windows1254) {
            started_ = true;
        } else {
            const size_t wanted = kByteOrderMark.size() - start_.size();
            start_.append(piece.substr(0, wanted));
            piece.remove_prefix(std::min(wanted, piece.size()));
            if (!last && mayBeAMark(start_)) return;
            started_ = true;
            std::string_view first = start_;
            if (first.starts_with(kUtf16LittleEndian)) {
                utf16_ = Utf16::LittleEndian;
                first.remove_prefix(kUtf16LittleEndian.size());
            } else if (first.starts_with(kUtf16BigEndian)) {
                utf16_ = Utf16::BigEndian;
                first.remove_prefix(kUtf16BigEndian.size());
            } else if (first.starts_with(kByteOrderMark)) {
                first.remove_prefix(kByteOrderMark.size());
            }
            feedText(first, last && piece.empty());
        }
    }
    feedText(piece, last);
}

void TsvImporter::feedText(std::string_view text, bool last) {
    std::string decoded;
    if (utf16_ != Utf16::No) {
        decoded = fromUtf16(text, last);
        text = decoded;
    }
    if (held_.empty()) {
        held_.assign(text.substr(convert(text, last)));
    } else {
        // What was held back is a few bytes at most: joined to the piece, it is whole again.
        std::string joined = std::move(held_);
        joined += text;
        held_.assign(std::string_view(joined).substr(convert(joined, last)));
    }
    checkSize();
}

// UTF-8 for the UTF-16 bytes, with kBadUnit for a unit that makes no character; a unit cut in
// two, or a pair's first unit, waits for the next piece.
std::string TsvImporter::fromUtf16(std::string_view bytes, bool last) {
    std::string units = std::move(held16_);
    held16_.clear();
    units += bytes;
    const bool little = utf16_ == Utf16::LittleEndian;
    const auto unitAt = [&units, little](size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(units[i]);
        const auto second = static_cast<unsigned char>(units[i + 1]);
        return little ? first | (second << 8) : (first << 8) | second;
    };
    std::string out;
    out.reserve(units.size() / 2 * 3);
    size_t i = 0;
    while (i + 2 <= units.size()) {
        char32_t c = unitAt(i);
        size_t length = 2;
        bool bad = c >= 0xDC00 && c < 0xE000;
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 4 > units.size() && !last) break;
            const char32_t low = i + 4 <= units.size() ? unitAt(i + 2) : 0;
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                length = 4;
            } else {
                bad = true;
            }
        }
        if (bad) {
            out.push_back(kBadUnit);
        } else {
            appendUtf8(out, c);
        }
        i += length;
    }
    if (last && i < units.size()) {
        out.push_back(kBadUnit);  // half a unit at the end
        i = units.size();
    }
    held16_.assign(units, i);
    return out;
}

size_t TsvImporter::convert(std::string_view text, bool last) {
    size_t i = 0;
    while (i < text.size()) {
        size_t plain = i;
        while (plain < text.size() && !kLooked[static_cast<unsigned char>(text[plain])]) ++plain;
        out_->append(text.data() + i, plain - i);
        column_ += plain - i;
        i = plain;
        if (i == text.size()) break;
        switch (text[i]) {
            case '\n':
                endLine();
                ++i;
                break;
            case '\r':
                if (i + 1 == text.size() && !last) return i;  // its LF may come next
                if (i + 1 == text.size() || text[i + 1] != '\n') {
                    problem("A CR without an LF after it, which would end the line there");
                    ++i;
                    break;
                }
                endLine();
                i += 2;
                break;
            case '\t':
                if (out_ == &pair_.meanings) {
                    problem("A second TAB: a line holds an entry, one TAB and its meaning");
                } else {
                    endEntry();
                }
                ++column_;
                ++i;
                break;
            case '\0':
                stop(platform::ELineError(
                    source_, line_, column_ + 1,
                    "A NUL, which would end the text of the dictionary file there"));
            default:
                if (settings_.from == TextEncoding::Windows1254) {
                    out_->push_back(text[i]);
                    ++column_;
                    ++i;
                    break;
                }
                // A character takes at most four bytes: fewer left may be cut off by the piece.
                if (!last && text.size() - i < 4) return i;
                i += convertOne(text, i);
                break;
        }
    }
    return i;
}

// Appends the Windows-1254 byte of the UTF-8 character at `at`; returns its length. On a line
// already refused, the bytes go on being taken only to find the line's end.
size_t TsvImporter::convertOne(std::string_view text, size_t at) {
    const std::optional<platform::cp1254::Utf8Character> character =
        platform::cp1254::utf8CharacterAt(text, at);
    if (!character) {
        if (utf16_ == Utf16::No) {
            notUtf8_ = true;
            notWindows1254_ = notWindows1254_ || undefinedInWindows1254(text[at]);
            problem(platform::EEncodingError().message());
        } else {
            problem("The text is not valid UTF-16");
        }
        out_->push_back('?');
        ++column_;
        return 1;
    }
    for (size_t k = at; k < at + character->length; ++k) {
        notWindows1254_ = notWindows1254_ || undefinedInWindows1254(text[k]);
    }
    std::optional<char> byte = platform::cp1254::fromUnicode(character->codePoint);
    if (!byte && settings_.replace) {
        const char32_t to = substituteFor(character->codePoint);
        byte = platform::cp1254::fromUnicode(to);
        ++notes_.replaced;
        if (!lineReplaced_) {
            lineReplaced_ = true;
            ++notes_.replacedLines;
            if (notes_.replacements.size() < kShownNotes) {
                notes_.replacements.push_back({line_, column_ + 1, character->codePoint, to});
            }
        }
    }
    if (!byte) {
        problem(platform::EEncodingError(std::string(text.substr(at, character->length)),
                                         character->codePoint)
                    .message());
        byte = '?';
    }
    out_->push_back(*byte);
    ++column_;
    return character->length;
}

bool TsvImporter::trim(size_t from) {
    std::string& text = *out_;
    size_t end = text.size();
    while (end > from && text[end - 1] == ' ') --end;
    size_t begin = from;
    while (begin < end && text[begin] == ' ') ++begin;
    if (begin == from && end == text.size()) return false;
    text.erase(end);
    text.erase(from, begin - from);
    return true;
}

// The TAB after the entry.
void TsvImporter::endEntry() {
    lineTrimmed_ = trim(fieldStart_);
    if (pair_.words.size() == fieldStart_) {
        problem(column_ == 0 ? "The entry is empty" : "The entry is nothing but spaces");
    }
    out_ = &pair_.meanings;
    fieldStart_ = pair_.meanings.size();
}

void TsvImporter::endLine() {
    if (out_ != &pair_.meanings) {
        if (column_ == 0 && !lineBad_) {
            // An empty line: skipped, and told of only when an entry follows it.
            ++emptyRun_;
            ++line_;
            return;
        }
        problem("No TAB between the entry and its meaning");
    } else if (trim(fieldStart_)) {
        lineTrimmed_ = true;
    }
    pair_.words += "\r\n";
    pair_.meanings += "\r\n";
    checkSize();
    if (emptyRun_ > 0) {
        const std::uint64_t first = line_ - emptyRun_;
        pair_.skipped.push_back({first, emptyRun_});
        notes_.emptyLineCount += emptyRun_;
        for (std::uint64_t k = first; k < line_ && notes_.emptyLines.size() < kShownProblems; ++k) {
            notes_.emptyLines.push_back(k);
        }
        emptyRun_ = 0;
    }
    if (lineTrimmed_) {
        if (notes_.trimmedLines++ == 0) notes_.firstTrimmed = line_;
    }
    out_ = &pair_.words;
    fieldStart_ = pair_.words.size();
    ++line_;
    column_ = 0;
    lineTrimmed_ = false;
    lineReplaced_ = false;
    lineBad_ = false;
}

void TsvImporter::checkSize() {
    const auto check = [this](const std::string& bytes, const char* file) {
        if (bytes.size() <= maxFileBytes_) return;
        stop(platform::ELineError(source_, line_, 0,
                                  std::string("The ") + file + " file would hold more than " +
                                      std::to_string(maxFileBytes_) +
                                      " bytes, the most a dictionary file may hold"));
    };
    check(pair_.words, "word");
    check(pair_.meanings, "meaning");
}

void TsvImporter::problem(const std::string& text) {
    if (lineBad_) return;
    lineBad_ = true;
    ++badLines_;
    if (problems_.size() < kShownProblems) {
        problems_.emplace_back(source_, line_, column_ + 1, text);
    }
}

void TsvImporter::stop(platform::ELineError last) {
    problems_.push_back(std::move(last));
    throw TextRefused(std::move(problems_), badLines_ + (lineBad_ ? 0 : 1), {});
}

PairBytes importTsv(std::string_view text, const std::string& source, ImportSettings settings) {
    TsvImporter importer(source, text.size(), platform::kMaxTextBytes, settings);
    importer.take(text);
    return importer.finish();
}

}  // namespace tool
