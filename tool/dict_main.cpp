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
        options = dict::parseArguments(arguments);
    } catch (const platform::UsageError& e) {
        std::cerr << "marudin-dict: " << e.what() << '\n' << dict::kUsage << '\n';
        return 2;
    }
    if (options.help) {
        std::cout
            << dict::kUsage << "\n\n"
            << "Makes Marudin's dictionary files from UTF-8 text, gives them back as that text,\n"
               "and checks them for what the lookup window would show otherwise than they hold.\n"
               "\n"
               "  import      write DIRECTION's word and meaning files from FILE (- for standard\n"
               "              input): UTF-8 text, one entry, a TAB and its meaning a line\n"
               "  export      print DIRECTION's files as that text\n"
               "  check       report, a line each, meaning files shorter or longer than their\n"
               "              word files, NUL bytes, UTF-8 text, entries whose meaning is never\n"
               "              shown because an equal one (case aside) comes first, empty\n"
               "              entries, and lines longer than a window row shows\n"
               "\n"
               "  DIRECTION   en-elv (idic.vux, edic.vux) or elv-en (eziv.vux, iziv.vux);\n"
               "              check without one checks both\n"
               "  --dir DIR   the files are in DIR rather than in the current folder\n"
               "  --force     let import replace files that exist\n"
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
    return tool::programMain("marudin-dict", argc, argv, dictionary);
}
