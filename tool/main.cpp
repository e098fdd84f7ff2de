/*
 * The marudin-lookup program itself: main passes lookUp to programMain, which calls it with the
 * arguments and turns an escaping failure into a message and status 2. lookUp parses the
 * arguments, answers --help and --version on its own, and otherwise settles the folder and hands
 * the standard streams to tool::lookup::run. Usage mistakes are caught here because they also
 * print the usage line.
 */
#include <iostream>
#include <span>
#include <string_view>

#include "platform/system/arguments.h"
#include "platform/system/build_info.h"
#include "tool/folder_choice.h"
#include "tool/lookup_tool.h"
#include "tool/program_main.h"

namespace {

int lookUp(std::span<const std::string_view> arguments) {
    tool::lookup::Options options;
    try {
        options = tool::lookup::parseArguments(arguments);
    } catch (const platform::UsageError& e) {
        std::cerr << "marudin-lookup: " << e.what() << '\n' << tool::lookup::kUsage << '\n';
        return 2;
    }
    // Shared by the help text and the choice of folder, so both work from the same environment.
    const platform::UserEnvironment environment = platform::userEnvironment();
    // Tested before --version, so help wins when both are given.
    if (options.help) {
        std::cout << tool::lookup::kUsage << "\n\n"
                  << "Looks words up in Marudin's dictionary, as the lookup window does: every\n"
                     "entry that begins with QUERY, case ignored, in dictionary order, each with\n"
                     "the meaning that picking it shows, separated by a TAB.\n\n"
                     "  DIRECTION   en-elv (idic.vux, edic.vux) or elv-en (eziv.vux, iziv.vux)\n"
                     "  QUERY       the beginning of a word; without it, one query per line is\n"
                     "              read from standard input, each answer ending in an empty line\n"
                     "  --dir DIR   read the dictionary files from DIR\n"
                     "  --json      one JSON object per query instead of text\n"
                     "  --raw       read and print Windows-1254 bytes unchanged, not UTF-8\n"
                     "  --suggest   for a query that finds nothing, print up to five entries\n"
                     "              the lookup window suggests: accents ignored first, then one\n"
                     "              or two letters wrong, missing, extra or swapped (with --json,\n"
                     "              as \"suggestions\" beside the empty \"results\")\n"
                     "  --help      print this help and exit\n"
                     "  --version   print the version and exit\n\n"
                     "Without --dir the files are read from the current folder when it holds any\n"
                     "of the dictionary files, fn0001.bmp or pos.qj, otherwise from the per-user\n"
                     "folder that marudin --user-folder uses:\n"
                     "  "
                  << platform::userFolderForHelp(environment)
                  << "\n\n"
                     "Exit status: 0 something matched, 1 nothing matched (suggestions or not),\n"
                     "2 a failure.\n";
        return 0;
    }
    if (options.version) {
        std::cout << "marudin-lookup " << platform::build::kVersion << '\n';
        return 0;
    }
    // Left until help and version are dealt with, because choosing the default can create and seed
    // the per-user folder. An empty result means the current folder, and run then skips its folder
    // check. A failure here goes up to programMain.
    if (options.dir.empty()) options.dir = tool::defaultFolder(environment);
    return tool::lookup::run(options, std::cin, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char* argv[]) {
    return tool::programMain("marudin-lookup", argc, argv, lookUp);
}
