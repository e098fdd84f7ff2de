#include <sys/wait.h>

#include <cstdlib>

#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

std::string shellQuoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

ProgramRun runProgramWith(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& streams, const std::filesystem::path& folder,
                          const std::string& prefix) {
    // The shell, not this process, changes into the folder. A run that takes longer than 20 s
    // is killed, so a hang fails its test instead of stopping the suite.
    std::string command = "cd " + shellQuoted(folder.string()) + " && " + prefix + " timeout 20 " +
                          shellQuoted(program);
    for (const auto& argument : arguments) {
        // Appended in two steps: GCC 12 misreads " " + std::string as an overlapping copy.
        command += ' ';
        command += shellQuoted(argument);
    }
    command += " " + streams + " 2>stderr.txt";
    TempDir::writeFile(folder / "stdout.txt", "");
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::readFile(folder / "stdout.txt"),
            TempDir::readFile(folder / "stderr.txt")};
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input, const std::filesystem::path& folder) {
    TempDir::writeFile(folder / "stdin.txt", input);
    return runProgramWith(program, arguments, "<stdin.txt >stdout.txt", folder);
}

bool argumentsPassBytes() {
    return true;
}
