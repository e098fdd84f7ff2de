#include "bench/generated_pair.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "lookup/direction.h"
#include "platform/text/cp1254.h"
#include "test_support/temp_dir.h"

namespace bench {
namespace {

// Small letters drawn roughly by English frequency, the Turkish ones (ç ğ ı ö ş ü) mixed in.
class Letters {
public:
    Letters() {
        struct Weight {
            char letter;
            int weight;
        };
        static constexpr Weight kWeights[] = {
            {'e', 110},  {'t', 80},   {'a', 78},   {'o', 70},   {'i', 68},    {'n', 66},
            {'s', 60},   {'r', 58},   {'h', 45},   {'l', 40},   {'d', 38},    {'c', 28},
            {'u', 27},   {'m', 25},   {'f', 20},   {'p', 18},   {'g', 18},    {'w', 18},
            {'y', 18},   {'b', 14},   {'v', 10},   {'k', 10},   {'x', 2},     {'j', 2},
            {'q', 1},    {'z', 1},    {'\xE7', 8}, {'\xF0', 5}, {'\xFD', 12}, {'\xF6', 6},
            {'\xFE', 8}, {'\xFC', 8},
        };
        for (const Weight& w : kWeights) table_.append(static_cast<size_t>(w.weight), w.letter);
    }

    std::string word(std::mt19937& rng, unsigned shortest, unsigned longest) const {
        std::string out(shortest + rng() % (longest - shortest + 1), ' ');
        for (char& c : out) c = table_[rng() % table_.size()];
        return out;
    }

private:
    std::string table_;
};

// A capital whose lowering gives back the small letter `c` (i has two: I and İ); ı has none.
char upper(char c, std::mt19937& rng) {
    if (c == 'i') return (rng() & 1) != 0 ? 'I' : '\xDD';
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 0x20);
    switch (static_cast<unsigned char>(c)) {
        case 0xE7:  // ç
        case 0xF0:  // ğ
        case 0xF6:  // ö
        case 0xFE:  // ş
        case 0xFC:  // ü
            return static_cast<char>(c - 0x20);
        default:
            return c;
    }
}

enum Style : uint8_t { kSmall, kCapitalised, kAllCaps, kStyles };

std::string styled(std::string_view small, Style style, std::mt19937& rng) {
    std::string out(small);
    if (style == kCapitalised && !out.empty()) out[0] = upper(out[0], rng);
    if (style == kAllCaps) {
        for (char& c : out) c = upper(c, rng);
    }
    return out;
}

Style drawStyle(std::mt19937& rng) {
    const unsigned r = rng() % 100;
    return r < 85 ? kSmall : r < 95 ? kCapitalised : kAllCaps;
}

}  // namespace

GeneratedPair generatePair(int lines, unsigned seed) {
    std::mt19937 rng(seed);
    const Letters letters;
    GeneratedPair pair;
    std::string& words = pair.words;
    std::string& meanings = pair.meanings;
    words.reserve(static_cast<size_t>(lines) * 12);
    meanings.reserve(static_cast<size_t>(lines) * 42);
    // Where each line begins in `words`, and where the last one ends: line j is
    // [bounds[j], bounds[j + 1] - 2), its CR LF left out.
    std::vector<uint32_t> bounds{0};
    std::vector<Style> styles;
    bounds.reserve(static_cast<size_t>(lines) + 1);
    styles.reserve(static_cast<size_t>(lines));

    for (int i = 0; i < lines; ++i) {
        std::string line;
        Style style = kSmall;
        if (i > 0 && rng() % 1000 < 30) {  // an earlier line again, in another case
            const uint32_t j = rng() % static_cast<uint32_t>(i);
            const std::string_view earlier(words.data() + bounds[j], bounds[j + 1] - bounds[j] - 2);
            style = static_cast<Style>((styles[j] + 1 + rng() % 2) % kStyles);
            line = styled(platform::cp1254::lowered(earlier), style, rng);
            // A word of ı only looks the same in every case: draw a new word instead.
            if (line == earlier) line.clear();
        }
        if (line.empty()) {
            style = drawStyle(rng);
            line = styled(letters.word(rng, 3, 15), style, rng);
        }
        styles.push_back(style);
        words += line;
        words += "\r\n";
        bounds.push_back(static_cast<uint32_t>(words.size()));

        // Small words, comma-separated, until the line is 20 to 56 bytes long: a real meaning
        // line runs 20 to 60, so a load and a skip over meanings move as many bytes as they will.
        const size_t meaningStart = meanings.size();
        const size_t meaningLength = 20 + rng() % 37;
        meanings += letters.word(rng, 3, 9);
        while (meanings.size() - meaningStart < meaningLength) {
            meanings += (rng() % 4 == 0) ? ", " : " ";
            meanings += letters.word(rng, 2, 9);
        }
        meanings.resize(meaningStart + meaningLength);
        if (meanings.back() == ' ') meanings.back() = 'e';
        meanings += "\r\n";
    }
    return pair;
}

void writePair(const GeneratedPair& pair, const std::filesystem::path& folder) {
    const lookup::Direction& direction = lookup::kDirections[0];
    const std::filesystem::path wordFile = folder / direction.wordFile;
    const std::filesystem::path meaningFile = folder / direction.meaningFile;
    TempDir::writeFile(wordFile, pair.words);
    TempDir::writeFile(meaningFile, pair.meanings);
    if (std::filesystem::file_size(wordFile) != pair.words.size() ||
        std::filesystem::file_size(meaningFile) != pair.meanings.size()) {
        throw std::runtime_error("the dictionary files were not written whole");
    }
#ifndef _WIN32
    ::sync();  // Windows has no such call; the Win32 timing program reads the files at once
#endif
}

}  // namespace bench
