#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_list.h"

// Helpers shared by the fuzz targets: a failed check, a working folder for the files the code
// under test reads and writes, and a plain byte-by-byte line split to compare LineList with.
namespace fuzz {

// The working directory libFuzzer was started in: its corpus and crash paths are relative to it.
inline const std::filesystem::path& startDir() {
    static const std::filesystem::path dir = std::filesystem::current_path();
    return dir;
}

// Stops the run as a crash, back in the start directory, so libFuzzer keeps the input that
// caused it where it was asked to.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    if (::chdir(startDir().c_str()) != 0) std::perror("chdir");
    std::abort();
}

inline void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

// A fresh folder for the whole process, removed at exit. It is made in /dev/shm when there is
// one: every save is flushed to disk, which there costs nothing.
inline const std::filesystem::path& workDir() {
    static const std::filesystem::path dir = [] {
        startDir();
        std::filesystem::path base = std::filesystem::temp_directory_path();
        if (::access("/dev/shm", W_OK | X_OK) == 0) base = "/dev/shm";
        std::string pattern = (base / "marudin-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a working folder");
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

// The work folder as the working directory for one input, for code that names its files
// relative to it; then back to the start directory, where libFuzzer reads and writes its corpus.
// A crash that a sanitizer finds inside leaves its input in the work folder unless
// -artifact_prefix names an absolute path (scripts/fuzz passes one).
class InWorkDir {
public:
    InWorkDir() { std::filesystem::current_path(workDir()); }
    InWorkDir(const InWorkDir&) = delete;
    InWorkDir& operator=(const InWorkDir&) = delete;
    ~InWorkDir() { std::filesystem::current_path(startDir()); }
};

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

inline platform::Bytes bytesOf(std::string_view text) {
    return platform::Bytes(text.begin(), text.end());
}

}  // namespace fuzz
