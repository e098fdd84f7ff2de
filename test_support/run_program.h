#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs a built program the way a shell would, for end-to-end tests: with `folder` as its working
// directory, its standard input from `input`, its output and errors collected. Uses files named
// stdin.txt, stdout.txt and stderr.txt in `folder`.
struct ProgramRun {
    int status;  // the exit status, or -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input, const std::filesystem::path& folder);

#if !defined(_WIN32)
// The same with the shell's `streams` for its standard input and output (for example
// "</dev/null >/dev/full"), whose names are relative to `folder`; its output is read from
// stdout.txt there. `prefix` goes before the command, as "NAME=value ..." or "env -C OTHER" to
// run the program in another folder than the one holding its streams.
ProgramRun runProgramWith(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& streams, const std::filesystem::path& folder,
                          const std::string& prefix = "");

// `text` quoted for the shell.
std::string shellQuoted(const std::string& text);
#endif

// Whether arguments reach the program as the bytes given (POSIX), rather than as UTF-16 text
// that only valid UTF-8 can be turned into (Windows).
bool argumentsPassBytes();
