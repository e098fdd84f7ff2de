/*
 * Turns the command line of marudin-dict into an exit status. The arguments are first parsed into
 * Options; a usage error ends there with status 2, and a request for help or the version is
 * answered on standard output with status 0. Everything else goes to dict::run with the three
 * standard streams, and its return value is the result.
 */
#include <iostream>
#include <span>
#include <string_view>

#include "platform/system/arguments.h"
#include "platform/system/build_info.h"
#include "tool/dict_tool.h"
#include "tool/program_main.h"

namespace {

int dictionary(std::span<const std::string_view> arguments) {
    namespace dict = tool::dict;
    dict::Options options;
    try {
        // UsageError is the one exception caught here; anything else that parsing throws, such as
        // std::bad_alloc, leaves this function for its caller.
        options = dict::parseArguments(arguments);
    } catch (const platform::UsageError& e) {
        // The reason and the usage go to standard error, so that standard output, where export
        // prints its text, stays empty in a pipeline.
        std::cerr << "marudin-dict: " << e.what() << '\n' << dict::kUsage << '\n';
        return 2;
    }
    // Help is looked at before version, so --help --version prints the help. parseArguments
    // returns early for either one without requiring a command, so the command and direction mean
    // nothing on this path.
    if (options.help) {
        // The list is plain text, not built from the tables that parsing uses, so a new command or
        // option has to be written here too.
        std::cout
            << dict::kUsage << "\n\n"
            << "Makes Marudin's dictionary files from UTF-8 text, gives them back as that text,\n"
               "and checks them for what the lookup window would show otherwise than they hold.\n"
               "\n"
               "  init        make DIR (the current folder by default) a complete dictionary\n"
               "              folder: the installed sample's files that it lacks, the picture\n"
               "              and both directions' pairs; a file that is there stays\n"
               "  import      write DIRECTION's word and meaning files from FILE (- for standard\n"
               "              input): UTF-8 text (UTF-16 with its byte order mark), one entry,\n"
               "              a TAB and its meaning a line; empty lines are skipped and spaces\n"
               "              around entries and meanings trimmed; every bad line is named\n"
               "  export      print DIRECTION's files as that text\n"
               "  check       report, a line each, meaning files shorter or longer than their\n"
               "              word files, NUL bytes, UTF-8 text, entries whose meaning is never\n"
               "              shown because an equal one (case aside) comes first, entries that\n"
               "              typed in full show a longer entry's meaning, empty entries,\n"
               "              entries with spaces around them, and lines longer than a window\n"
               "              row shows\n"
               "\n"
               "  DIRECTION   en-elv (idic.vux, edic.vux) or elv-en (eziv.vux, iziv.vux);\n"
               "              check without one checks both, or the one whose files are there\n"
               "  --dir DIR   the files are in DIR rather than in the current folder\n"
               "  --force     let import replace files that exist\n"
               "  --from ENCODING\n"
               "              import's text is utf-8 (the default) or windows-1254, whose bytes\n"
               "              are taken as they are\n"
               "  --replace   import puts a close letter, or '?', for each character that\n"
               "              Windows-1254 lacks, and says which\n"
               "  --merge     import joins the meanings of repeated entries (case aside) into\n"
               "              the first, with \"; \", and puts entries first as --words-first\n"
               "  --words-first\n"
               "              import puts each entry before the longer entries that begin with\n"
               "              it, so that typed in full it shows its own meaning\n"
               "  --help      print this help and exit\n"
               "  --version   print the version and exit\n"
               "\n"
               "Exit status: 0 done (check: nothing to report), 1 check found something,\n"
               "2 a failure.\n";
        return 0;
    }
    if (options.version) {
        std::cout << "marudin-dict " << platform::build::kVersion << '\n';
        return 0;
    }
    return dict::run(options, std::cin, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char* argv[]) {
    // The name is a literal and not argv[0], so it stays the same whatever the program's file is
    // called.
    return tool::programMain("marudin-dict", argc, argv, dictionary);
}
