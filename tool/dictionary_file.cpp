#include "tool/dictionary_file.h"

#include <cstring>

#include "platform/files/file_io.h"
#include "platform/files/folders.h"
#include "platform/text/line_split.h"

namespace tool {
namespace {

DictionaryFile readDictionaryFile(const std::string& folder, const char* fileName) {
    DictionaryFile file;
    file.name = platform::fileIn(folder, fileName);
    file.bytes = platform::readFile(file.name, platform::kMaxTextBytes);
    // An empty file has no bytes at all to search, not even an address.
    const void* nul =
        file.bytes.size() != 0 ? std::memchr(file.bytes.data(), '\0', file.bytes.size()) : nullptr;
    file.textSize = nul != nullptr
                        ? static_cast<size_t>(static_cast<const char*>(nul) - file.bytes.data())
                        : file.bytes.size();
    return file;
}

}  // namespace

std::uint64_t DictionaryFile::nulLine() const {
    // Every line end before the NUL starts a line: the NUL's own line too, even right after one.
    const std::string_view before = text();
    std::uint64_t line = 1;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == '\n' ||
            (before[i] == '\r' && (i + 1 == before.size() || before[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

std::string linesEnd(const std::string& name, std::uint64_t lines) {
    return lines == 0 ? name + " has no lines" : name + " ends after line " + std::to_string(lines);
}

PairFiles readPair(const lookup::Direction& direction, const std::string& folder) {
    DictionaryFile words = readDictionaryFile(folder, direction.wordFile);
    return {std::move(words), readDictionaryFile(folder, direction.meaningFile)};
}

}  // namespace tool
