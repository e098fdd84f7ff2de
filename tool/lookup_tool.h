#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lookup/one_shot.h"

// marudin-lookup: the lookup window's search for terminals and scripts. The arguments choose a
// direction and a query (or queries on standard input); each query runs the same search as
// typing it would, and every result is printed with the meaning that picking it shows. Within
// this namespace, "::lookup" names the library it searches with.
namespace tool::lookup {

inline constexpr const char* kUsage =
    "usage: marudin-lookup [--dir DIR] [--json] [--raw] [--suggest] DIRECTION [QUERY]";

struct Options {
    std::string dir;  // empty: the current directory
    bool json = false;
    bool raw = false;      // dictionary bytes in and out unchanged, instead of UTF-8
    bool suggest = false;  // a query that finds nothing prints the window's suggestions
    bool help = false;
    bool version = false;
    const ::lookup::Direction* direction = nullptr;
    std::optional<std::string> query;  // none: queries come from standard input
};

Options parseArguments(std::span<const std::string_view> arguments);

// Prints one query's results, one line (or one JSON object) for them all.
class Answerer {
public:
    // Runs a query given as Windows-1254 bytes, calling the visitor for every result with the
    // meaning picking it shows; returns the number of results.
    using LookUp = std::function<int(std::string_view query, const ::lookup::OneShotPair::Visit&)>;
    // Calls the visitor for every entry suggested for a query (Windows-1254 bytes) that found
    // nothing, best first, with the meaning picking it shows.
    using Suggest =
        std::function<void(std::string_view query, const ::lookup::OneShotPair::Visit&)>;

    Answerer(const Options& options, std::ostream& out);

    // Prints the results `lookUp` finds for `query` as the options say, and with --suggest,
    // when there are none, the suggestions `suggest` finds: as result lines in text, as a
    // "suggestions" member beside the empty results in JSON. True when anything matched, which
    // a suggestion is not. Fails with the platform's exceptions: a query with no Windows-1254
    // form, or a meaning that cannot be had (lines printed before it stay printed; with --json
    // the query's line is printed with them and an "error" member).
    bool answer(std::string_view query, const LookUp& lookUp, const Suggest& suggest);

private:
    // A line for each result, an entry and its meaning separated by a TAB.
    bool writeText(std::string_view query, const LookUp& lookUp, const Suggest& suggest);
    // One JSON object for the query and its results.
    bool writeJson(std::string_view query, const LookUp& lookUp, const Suggest& suggest);
    std::string shown(std::string_view bytes) const;

    const Options& options_;
    std::ostream& out_;
    std::string block_;  // the text answer's lines before they are written
};

// Loads the direction's pair and answers the query, or each line of `in`. Returns the exit
// status: 0 when something matched (or, for standard input, when no failure happened), 1 when a
// single query found nothing, 2 after a failure, reported on `err`: a file that cannot be read,
// a query that fails, output that cannot be written or input that cannot be read, or memory
// running out.
int run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tool::lookup
