#include "tool/tsv_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/system/errors.h"
#include "platform/text/cp1254.h"

namespace tool {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The bytes that need more than copying: the separators and everything from 0x80 up.
constexpr std::array<bool, 256> kLooked = [] {
    std::array<bool, 256> looked{};
    for (unsigned b = 0x80; b < 256; ++b) looked[b] = true;
    for (const unsigned char c : {'\t', '\n', '\r', '\0'}) looked[c] = true;
    return looked;
}();

}  // namespace

TsvImporter::TsvImporter(std::string source, std::uint64_t expectedBytes,
                         std::uint64_t maxFileBytes)
    : source_(std::move(source)), maxFileBytes_(maxFileBytes) {
    // Windows-1254 takes a byte a character and CR LF at most a byte more a line: the UTF-8
    // text's length is room enough for both files together.
    const auto room = static_cast<size_t>(std::min(expectedBytes, maxFileBytes));
    pair_.words.reserve(room / 4);
    pair_.meanings.reserve(room);
}

void TsvImporter::take(std::string_view piece) {
    if (held_.empty()) {
        held_.assign(piece.substr(convert(piece, false)));
    } else {
        // What was held back is a few bytes at most: joined to the piece, it is whole again.
        std::string joined = std::move(held_);
        joined += piece;
        held_.assign(std::string_view(joined).substr(convert(joined, false)));
    }
    checkSize();
}

PairBytes TsvImporter::finish() {
    convert(held_, true);
    held_.clear();
    if (column_ > 0) endLine();
    return std::move(pair_);
}

size_t TsvImporter::convert(std::string_view text, bool last) {
    size_t i = 0;
    if (!started_) {
        if (!last && text.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(text)) {
            return 0;
        }
        started_ = true;
        if (text.starts_with(kByteOrderMark)) i = kByteOrderMark.size();
    }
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
                    fail("A CR without an LF after it, which would end the line there");
                }
                endLine();
                i += 2;
                break;
            case '\t':
                if (out_ == &pair_.meanings) {
                    fail("A second TAB: a line holds an entry, one TAB and its meaning");
                }
                if (column_ == 0) fail("The entry is empty");
                out_ = &pair_.meanings;
                ++column_;
                ++i;
                break;
            case '\0':
                fail("A NUL, which would end the text of the dictionary file there");
            default:
                // A character takes at most four bytes: fewer left may be cut off by the piece.
                if (!last && text.size() - i < 4) return i;
                i += convertOne(text, i);
                break;
        }
    }
    return i;
}

// Appends the Windows-1254 byte of the UTF-8 character at `at`; returns its length.
size_t TsvImporter::convertOne(std::string_view text, size_t at) {
    const std::optional<platform::cp1254::Utf8Character> character =
        platform::cp1254::utf8CharacterAt(text, at);
    if (!character) fail(platform::EEncodingError().message());
    const std::optional<char> byte = platform::cp1254::fromUnicode(character->codePoint);
    if (!byte) {
        fail(platform::EEncodingError(std::string(text.substr(at, character->length)),
                                      character->codePoint)
                 .message());
    }
    out_->push_back(*byte);
    ++column_;
    return character->length;
}

void TsvImporter::endLine() {
    if (out_ != &pair_.meanings) fail("No TAB between the entry and its meaning");
    pair_.words += "\r\n";
    pair_.meanings += "\r\n";
    checkSize();
    out_ = &pair_.words;
    ++line_;
    column_ = 0;
}

void TsvImporter::checkSize() const {
    const auto check = [this](const std::string& bytes, const char* file) {
        if (bytes.size() <= maxFileBytes_) return;
        throw platform::ELineError(source_, line_, 0,
                                   std::string("The ") + file + " file would hold more than " +
                                       std::to_string(maxFileBytes_) +
                                       " bytes, the most a dictionary file may hold");
    };
    check(pair_.words, "word");
    check(pair_.meanings, "meaning");
}

void TsvImporter::fail(const std::string& problem) const {
    throw platform::ELineError(source_, line_, column_ + 1, problem);
}

PairBytes importTsv(std::string_view text, const std::string& source) {
    TsvImporter importer(source, text.size());
    importer.take(text);
    return importer.finish();
}

}  // namespace tool
