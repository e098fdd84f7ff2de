#include <sys/wait.h>

#include <cstdlib>

#include "run_program.h"
#include "temp_dir.h"

namespace {

std::string quoted(const std::string& argument) {
    std::string q = "'";
    for (char c : argument) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input) {
    TempDir::write("stdin.txt", input);
    std::string command = quoted(program);
    for (const auto& argument : arguments) command += " " + quoted(argument);
    command += " <stdin.txt >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::read("stdout.txt"),
            TempDir::read("stderr.txt")};
}

bool argumentsPassBytes() {
    return true;
}
