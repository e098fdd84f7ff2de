#pragma once

#include <array>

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
};

// English to Elvish, then Elvish to English. The two pairs are separate files: one is not the
// other read backwards.
// clang-format off
inline constexpr std::array<Direction, 2> kDirections{{
    // "İngilizce - Elfçe", "İngilizce Sözcük Girin", "Elfçe Anlamı"
    {"\xDDngilizce - Elf\xE7" "e", "\xDDngilizce - Elf\xE7" "e", "\xDDngilizce S\xF6zc\xFCk Girin",
     "Elf\xE7" "e Anlam\xFD", "idic.vux", "edic.vux"},
    // "Elfçe - İngilizce", "Elfçe Sözcük Girin", "İngilizce Anlamı"
    {"Elf\xE7" "e - \xDDngilizce", "Elf\xE7" "e - \xDDngilizce", "Elf\xE7" "e S\xF6zc\xFCk Girin",
     "\xDDngilizce Anlam\xFD", "eziv.vux", "iziv.vux"},
}};
// clang-format on

}  // namespace lookup
