#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "lookup/direction.h"
#include "tool/entry_order.h"
#include "tool/tsv_import.h"

// marudin-dict: a direction's pair made from UTF-8 text, given back as that text, or checked for
// what the window would show otherwise than the files hold it.
namespace tool::dict {

inline constexpr const char* kUsage =
    "usage: marudin-dict init [DIR]\n"
    "       marudin-dict import [--dir DIR] [--force] [--from ENCODING] [--replace]\n"
    "                           [--merge] [--words-first] DIRECTION FILE\n"
    "       marudin-dict export [--dir DIR] DIRECTION\n"
    "       marudin-dict check [--dir DIR] [DIRECTION]";

enum class Command { Init, Import, Export, Check };

struct Options {
    Command command = Command::Check;
    std::string dir;          // empty: the current folder; for init, DIR too
    bool force = false;       // import may replace files that exist
    ImportSettings import;    // how import reads its text
    ArrangeSettings arrange;  // what import does with repeated and hidden entries
    bool help = false;
    bool version = false;
    const lookup::Direction* direction = nullptr;  // none: check both, en-elv first
    std::string file;                              // import's text; "-" for standard input
};

// Fails with UsageError for arguments that make no sense.
Options parseArguments(std::span<const std::string_view> arguments);

// Runs the command, reading import's "-" from `in`. What init made, export's text and check's
// findings go to `out`; what import did beyond the plain conversion, and the directions check
// found no files for, to `err`. Returns the exit status: 0 when it is done (for check: nothing
// to report), 1 when check found something, and 2 after a failure, reported on `err`: a sample
// that init cannot find, a file that cannot be read or written, text that import cannot take, a
// pair that export cannot give back, files that import would replace without --force, output that
// cannot be written or input that cannot be read, or memory running out.
int run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tool::dict
