#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/line_list.h"

// Helpers shared by the fuzz targets: a failed check, a folder for the files the code under
// test reads and writes, named there by full path, and a plain byte-by-byte line split to compare
// LineList with.
namespace fuzz {

// Stops the run as a crash; libFuzzer keeps the input that caused it.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

// A fresh folder for the whole process, removed at exit. It is made in /dev/shm when there is
// one: every save is flushed to disk, which there costs nothing.
inline const std::filesystem::path& workDir() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        if (::access("/dev/shm", W_OK | X_OK) == 0) base = "/dev/shm";
        std::string pattern = (base / "marudin-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a work folder");
        return std::filesystem::path(pattern);
    }();
    // Registered after `dir` is made, so it runs before `dir` is destroyed.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(workDir(), ignored);
                                      }) == 0;
    (void)removedAtExit;
    return dir;
}

// The full path of `name` in the work folder, as the code under test is given it.
inline std::string workFile(std::string_view name) {
    return (workDir() / name).string();
}

inline void writeBytes(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check(static_cast<bool>(out), "cannot write a file for the code under test");
}

inline std::string readBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    check(static_cast<bool>(in), "cannot read back a file the code under test wrote");
    return {std::istreambuf_iterator<char>(in), {}};
}

// The lines of a text, one byte at a time: CR LF, a lone CR and a lone LF each end a line, a NUL
// ends the text, and a terminator at the very end adds no empty line.
inline std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;  // bytes seen since the last terminator
    for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
            pending = false;
        } else {
            line.push_back(c);
            pending = true;
        }
    }
    if (pending) lines.push_back(line);
    return lines;
}

inline std::vector<std::string> linesOf(const platform::LineList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i) lines.emplace_back(list.get(i));
    return lines;
}

}  // namespace fuzz
