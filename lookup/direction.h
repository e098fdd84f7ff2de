#pragma once

#include <array>
#include <string_view>

namespace lookup {

// One way of looking words up: the texts the windows show for it and its dictionary pair.
// Every text is Windows-1254 bytes.
struct Direction {
    const char* button;          // main window button
    const char* caption;         // lookup window caption
    const char* prompt;          // above the query box
    const char* meaningHeading;  // above the meaning view
    const char* wordFile;        // into the word list
    const char* meaningFile;     // into the meaning list, line for line
    const char* name;            // on the terminal programs' command lines, in ASCII
};

// English to Elvish, then Elvish to English. The two pairs are separate files: one is not the
// other read backwards.
// clang-format off
inline constexpr std::array<Direction, 2> kDirections{{
    // "İngilizce - Elfçe", "İngilizce Sözcük Girin", "Elfçe Anlamı"
    {"\xDDngilizce - Elf\xE7" "e", "\xDDngilizce - Elf\xE7" "e", "\xDDngilizce S\xF6zc\xFCk Girin",
     "Elf\xE7" "e Anlam\xFD", "idic.vux", "edic.vux", "en-elv"},
    // "Elfçe - İngilizce", "Elfçe Sözcük Girin", "İngilizce Anlamı"
    {"Elf\xE7" "e - \xDDngilizce", "Elf\xE7" "e - \xDDngilizce", "Elf\xE7" "e S\xF6zc\xFCk Girin",
     "\xDDngilizce Anlam\xFD", "eziv.vux", "iziv.vux", "elv-en"},
}};
// clang-format on

// The direction with that name on a command line, or nullptr.
constexpr const Direction* directionNamed(std::string_view name) {
    for (const Direction& direction : kDirections) {
        if (name == direction.name) return &direction;
    }
    return nullptr;
}

}  // namespace lookup
