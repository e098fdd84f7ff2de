#include "tool/tsv_import.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/system/errors.h"
#include "platform/text/cp1254.h"

namespace tool {
namespace {

// The bytes that need more than copying: the separators and everything from 0x80 up.
constexpr std::array<bool, 256> kLooked = [] {
    std::array<bool, 256> looked{};
    for (unsigned b = 0x80; b < 256; ++b) looked[b] = true;
    for (const unsigned char c : {'\t', '\n', '\r', '\0'}) looked[c] = true;
    return looked;
}();

class Importer {
public:
    Importer(std::string_view text, const std::string& source) : text_(text), source_(source) {
        // Windows-1254 takes a byte a character and CR LF at most a byte more a line: the UTF-8
        // text's length is room enough for both files together.
        pair_.words.reserve(text.size() / 4);
        pair_.meanings.reserve(text.size());
    }

    PairBytes run() {
        size_t i = text_.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        lineStart_ = i;
        while (i < text_.size()) {
            size_t plain = i;
            while (plain < text_.size() && !kLooked[static_cast<unsigned char>(text_[plain])]) {
                ++plain;
            }
            out_->append(text_.data() + i, plain - i);
            i = plain;
            if (i == text_.size()) break;
            switch (text_[i]) {
                case '\n':
                    endLine(i);
                    lineStart_ = ++i;
                    break;
                case '\r':
                    if (i + 1 == text_.size() || text_[i + 1] != '\n') {
                        fail(i, "A CR without an LF after it, which would end the line there");
                    }
                    endLine(i);
                    i += 2;
                    lineStart_ = i;
                    break;
                case '\t':
                    if (out_ == &pair_.meanings) {
                        fail(i, "A second TAB: a line holds an entry, one TAB and its meaning");
                    }
                    if (i == lineStart_) fail(i, "The entry is empty");
                    out_ = &pair_.meanings;
                    ++i;
                    break;
                case '\0':
                    fail(i, "A NUL, which would end the text of the dictionary file there");
                default:
                    i += convertOne(i);
                    break;
            }
        }
        if (lineStart_ < text_.size()) endLine(text_.size());
        return std::move(pair_);
    }

private:
    // Appends the Windows-1254 byte of the UTF-8 character at `at`; returns its length.
    size_t convertOne(size_t at) {
        const std::optional<platform::cp1254::Utf8Character> character =
            platform::cp1254::utf8CharacterAt(text_, at);
        if (!character) fail(at, platform::EEncodingError().message());
        const std::optional<char> byte = platform::cp1254::fromUnicode(character->codePoint);
        if (!byte) {
            fail(at, platform::EEncodingError(std::string(text_.substr(at, character->length)),
                                              character->codePoint)
                         .message());
        }
        out_->push_back(*byte);
        return character->length;
    }

    void endLine(size_t at) {
        if (out_ != &pair_.meanings) fail(at, "No TAB between the entry and its meaning");
        pair_.words += "\r\n";
        pair_.meanings += "\r\n";
        out_ = &pair_.words;
        ++line_;
    }

    [[noreturn]] void fail(size_t at, const std::string& problem) const {
        // The line up to `at` is UTF-8 already checked: its characters are the bytes that do not
        // continue one.
        std::uint64_t column = 1;
        for (size_t i = lineStart_; i < at; ++i) {
            column += (static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80;
        }
        throw platform::ELineError(source_, line_, column, problem);
    }

    std::string_view text_;
    const std::string& source_;
    PairBytes pair_;
    std::string* out_ = &pair_.words;  // the entry until the TAB, then the meaning
    size_t lineStart_ = 0;
    std::uint64_t line_ = 1;
};

}  // namespace

PairBytes importTsv(std::string_view text, const std::string& source) {
    return Importer(text, source).run();
}

}  // namespace tool
