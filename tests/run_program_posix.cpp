/*
 * Runs a program through the shell and collects its exit code and output, using files in the
 * current directory that the next run overwrites.
 */
#include <sys/wait.h>

#include <cstdlib>

#include "run_program.h"
#include "temp_dir.h"

namespace {

std::string quoted(const std::string& argument) {
    std::string q = "'";
    // A single quote cannot be escaped inside single quotes, so it closes them, adds \' and
    // reopens them: it's becomes 'it'\''s'.
    for (char c : argument) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

ProgramRun runProgramWith(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& streams) {
    // A run that takes longer than 20 s is killed, so a hang fails its test instead of
    // stopping the suite.
    std::string command = "timeout 20 " + quoted(program);
    for (const auto& argument : arguments) command += " " + quoted(argument);
    // Left unquoted, so that the shell acts on the redirections in it.
    command += " " + streams + " 2>stderr.txt";
    // Emptied first, or streams that redirect output elsewhere would leave an earlier run's text
    // to be read.
    TempDir::write("stdout.txt", "");
    const int status = std::system(command.c_str());
    // A run that times out gives 124, the exit code of timeout itself.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::read("stdout.txt"),
            TempDir::read("stderr.txt")};
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input) {
    TempDir::write("stdin.txt", input);
    return runProgramWith(program, arguments, "<stdin.txt >stdout.txt");
}

bool argumentsPassBytes() {
    return true;
}
