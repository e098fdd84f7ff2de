/*
 * Turns the command line into Options, then answers one query or a stream of them on the streams
 * it is given. run checks a named folder and picks a path: answerOne opens the pair and loads the
 * whole Dictionary only when suggestions are needed, while answerEach loads it first and searches
 * it for each input line. Both hand an Answerer two callbacks, one that looks up and one that
 * suggests, and the Answerer decides how the rows they visit are printed. Platform failures are
 * reported close to where they are caught and give status 2, while a StreamError travels up to
 * run.
 */
#include "tool/lookup_tool.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <istream>
#include <optional>
#include <ostream>

#include "lookup/dictionary.h"
#include "lookup/search.h"
#include "lookup/suggestions.h"
#include "platform/files/folders.h"
#include "platform/system/errors.h"
#include "platform/text/cp1254.h"
#include "tool/arguments.h"
#include "tool/streams.h"

namespace tool::lookup {
namespace {

void appendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8) {
        // Where plain char is signed, a byte such as 0xC3 is negative and would pass the test for
        // control bytes below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void report(std::ostream& out, std::ostream& err, const platform::Exception& failure) {
    tool::report("marudin-lookup", out, err, failure);
}

}  // namespace

Options parseArguments(std::span<const std::string_view> arguments) {
    Options options;
    const Arguments given = splitArguments(arguments, [&options](std::string_view option) {
        if (option == "--json") {
            options.json = true;
        } else if (option == "--raw") {
            options.raw = true;
        } else if (option == "--suggest") {
            options.suggest = true;
        } else {
            return false;
        }
        return true;
    });
    options.dir = given.dir;
    options.help = given.help;
    options.version = given.version;
    // Leaving here lets --help and --version work without a direction. The direction is then still
    // null, so such options must not reach run, which dereferences it.
    if (options.help || options.version) return options;
    if (options.json && options.raw) throw UsageError("--raw cannot be used with --json");
    if (given.words.empty()) throw UsageError(kNoDirection);
    if (given.words.size() > 2) throw UsageError("too many arguments");
    options.direction = &directionArgument(given.words[0]);
    // A QUERY given as an empty string still sets the optional, so run answers it as a single
    // query instead of reading standard input.
    if (given.words.size() == 2) options.query = std::string(given.words[1]);
    return options;
}

// Both arguments are kept as references, so the options and the stream must outlive the answerer.
Answerer::Answerer(const Options& options, std::ostream& out) : options_(options), out_(out) {}

std::string Answerer::shown(std::string_view bytes) const {
    return options_.raw ? std::string(bytes) : platform::cp1254::toUtf8(bytes);
}

bool Answerer::answer(std::string_view query, const LookUp& lookUp, const Suggest& suggest) {
    return options_.json ? writeJson(query, lookUp, suggest) : writeText(query, lookUp, suggest);
}

bool Answerer::writeText(std::string_view query, const LookUp& lookUp, const Suggest& suggest) {
    // Converted before the try block: when a query has no Windows-1254 form, nothing has been
    // gathered yet and nothing is printed for it.
    const std::string bytes = options_.raw ? std::string(query) : platform::cp1254::fromUtf8(query);
    // Lines are gathered in a block, written through a pointer with room for their longest
    // form, and the block is written some tens of kilobytes at a time; what was found before
    // a failure is written before the failure goes on.
    constexpr size_t kBlock = size_t{64} << 10;
    std::string& block = block_;  // kept from query to query
    // A block is written once it holds kBlock bytes, so fewer than that are waiting when a line is
    // added, and a line of up to kBlock bytes fits without another resize.
    if (block.size() < 2 * kBlock) block.resize(2 * kBlock);
    size_t used = 0;
    const auto write = [&] {
        out_.write(block.data(), static_cast<std::streamsize>(used));
        used = 0;
    };
    // Returns the position after the last byte written. It checks no bounds: writeLine makes the
    // room beforehand.
    const auto put = [&](char* to, std::string_view text) {
        if (!options_.raw) return platform::cp1254::writeUtf8(to, text);
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!text.empty()) std::memcpy(to, text.data(), text.size());
        return to + text.size();
    };
    int found = 0;
    const auto writeLine = [&](std::string_view entry, std::string_view meaning) {
        // One Windows-1254 byte can take three bytes in UTF-8, as the euro sign does, and the 2 is
        // for the TAB and the newline. An entry of 5 bytes with a meaning of 20 reserves 3 * 25 +
        // 2 = 77.
        const size_t longest = 3 * (entry.size() + meaning.size()) + 2;
        if (used + longest > block.size()) {
            // Writing first sets `used` back to 0, so a resize has to fit this line alone. The
            // output pointer is taken only afterwards, because a resize can move the block.
            write();
            if (longest > block.size()) block.resize(longest);
        }
        char* to = put(block.data() + used, entry);
        *to++ = '\t';
        to = put(to, meaning);
        *to++ = '\n';
        used = static_cast<size_t>(to - block.data());
        if (used >= kBlock) write();
    };
    try {
        found = lookUp(bytes, writeLine);
        // Suggestions go out through the same writeLine, but `found` stays 0, so the query still
        // counts as unmatched.
        if (found == 0 && options_.suggest) suggest(bytes, writeLine);
    } catch (...) {
        write();
        throw;
    }
    write();
    return found > 0;
}

bool Answerer::writeJson(std::string_view query, const LookUp& lookUp, const Suggest& suggest) {
    // One line per query, also for a query that fails: the results found before the failure
    // and the failure's message, so that a script reading the lines keeps them paired.
    std::string json = "{\"query\": ";
    // The query is echoed through validUtf8 because the line has to be valid JSON even when the
    // input bytes are not UTF-8. The conversion for the search waits until the try block, so a
    // query that cannot be converted still gets its line.
    appendJsonString(json, platform::cp1254::validUtf8(query));
    json += ", \"results\": [";
    bool first = true;
    int found = 0;
    const auto addObject = [&](std::string_view entry, std::string_view meaning) {
        json += first ? "{\"entry\": " : ", {\"entry\": ";
        appendJsonString(json, shown(entry));
        json += ", \"meaning\": ";
        appendJsonString(json, shown(meaning));
        json += '}';
        first = false;
    };
    try {
        const std::string bytes = platform::cp1254::fromUtf8(query);
        found = lookUp(bytes, addObject);
        if (found == 0 && options_.suggest) {
            // No result was added, so `first` is still true and the first suggestion gets no comma
            // before it. The new array is left open for whichever ending follows.
            json += "], \"suggestions\": [";
            suggest(bytes, addObject);
        }
    } catch (const platform::Exception& failure) {
        // The bracket closes the array that is open at this point, "results" or "suggestions", so
        // the object stays well formed wherever the failure came.
        json += "], \"error\": ";
        appendJsonString(json, platform::cp1254::validUtf8(platform::shownText(failure.message())));
        out_ << json << "}\n";
        throw;
    }
    out_ << json << "]}\n";
    return found > 0;
}

namespace {

// The entries suggested for a query that found nothing, with their meanings.
void visitSuggestions(const ::lookup::Dictionary& dictionary, std::string_view query,
                      const ::lookup::OneShotPair::Visit& visit) {
    // Each row number indexes both lists, which pairs an entry with the meaning on the same line.
    for (const uint32_t row : ::lookup::suggestions(dictionary, platform::cp1254::lowered(query))) {
        const int line = static_cast<int>(row);
        visit(dictionary.sozcuk().get(line), dictionary.anlam().get(line));
    }
}

// A single query: the pair opened, the word file read once, no index.
int answerOne(const Options& options, std::ostream& out, std::ostream& err) {
    // The optional lets a failure to open be caught here while the pair itself lives on for the
    // lookup callback below.
    std::optional<::lookup::OneShotPair> pair;
    try {
        pair.emplace(*options.direction, options.dir);
    } catch (const platform::Exception& failure) {
        report(out, err, failure);
        return 2;
    }
    Answerer answerer(options, out);
    // Suggestions need the whole list: the pair is loaded only when the query found nothing.
    const Answerer::Suggest suggest = [&](std::string_view query,
                                          const ::lookup::OneShotPair::Visit& visit) {
        ::lookup::Dictionary dictionary;
        // A failure to load passes out through the answerer to the catch below, so it gives status
        // 2 and not the 1 of a query that found nothing.
        dictionary.load(*options.direction, options.dir);
        visitSuggestions(dictionary, query, visit);
    };
    int status = 1;
    try {
        status = answerer.answer(
                     *options.query,
                     [&](std::string_view query, const ::lookup::OneShotPair::Visit& visit) {
                         return pair->lookUp(query, visit);
                     },
                     suggest)
                     ? 0
                     : 1;
    } catch (const platform::Exception& failure) {
        report(out, err, failure);
        status = 2;
    }
    // Buffered output may fail only when it is pushed out, so the check would miss a full disk
    // without the flush.
    out.flush();
    checkWritten(out);
    return status;
}

// Queries from standard input: the pair loaded once, with its index.
int answerEach(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    ::lookup::Dictionary dictionary;
    std::exception_ptr loadFailure;
    try {
        dictionary.load(*options.direction, options.dir);
    } catch (const platform::Exception& failure) {
        report(out, err, failure);
        if (!options.json) return 2;
        // With --json every query still gets its line, which carries the load's failure.
        loadFailure = std::current_exception();
    }
    const Answerer::LookUp lookUp = [&](std::string_view query,
                                        const ::lookup::OneShotPair::Visit& visit) {
        // Thrown from inside the callback, the failure lands in writeJson's catch, which puts it
        // in the query's own line.
        if (loadFailure) std::rethrow_exception(loadFailure);
        const ::lookup::LookupOutcome found = ::lookup::search(dictionary, query);
        // search hands its failure back as a value; throwing it gives the answerer and the loop
        // below one way to handle failures. The results are read only after this check.
        if (found.failure) throw *found.failure;
        ::lookup::visitResultMeanings(dictionary, *found.results, visit);
        return found.results->count();
    };
    const Answerer::Suggest suggest = [&](std::string_view query,
                                          const ::lookup::OneShotPair::Visit& visit) {
        visitSuggestions(dictionary, query, visit);
    };
    Answerer answerer(options, out);
    bool failed = false;
    std::string line;
    // Cleared so that a value left over from loading is not given as the reason for a read error.
    errno = 0;
    while (std::getline(in, line)) {
        // Input with CR LF line ends leaves the CR on the line, where it would be searched for as
        // part of the word.
        if (line.ends_with('\r')) line.pop_back();
        try {
            answerer.answer(line, lookUp, suggest);
        } catch (const platform::Exception& failure) {
            // A load failure was already reported once above, so it is not repeated for each
            // query. A failed query does not stop the loop; it only changes the final status.
            if (!loadFailure) report(out, err, failure);
            failed = true;
        }
        if (!options.json) out << '\n';  // a query's results end with an empty line
        // Checked after each query, so that a broken output ends the run instead of letting it
        // read through the rest of the input.
        checkWritten(out);
    }
    // The end of input also stops getline, but only a real read error sets bad(). The answers so
    // far are flushed ahead of the message.
    if (in.bad()) {
        const int error = errno != 0 ? errno : EIO;
        out.flush();
        throw StreamError("read error: " + platform::systemReason(error));
    }
    out.flush();
    checkWritten(out);
    // Queries that find nothing are no failure here, so the status is 0 even when none matched. A
    // failed load gives 2 even if no line was read.
    return failed || loadFailure ? 2 : 0;
}

}  // namespace

int run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        if (!options.dir.empty()) {
            try {
                // The folder is named in every file name; it is checked first, so that a folder
                // that is not there is named as such.
                platform::checkFolder(options.dir);
            } catch (const platform::Exception& failure) {
                report(out, err, failure);
                return 2;
            }
        }
        return options.query ? answerOne(options, out, err) : answerEach(options, in, out, err);
    } catch (const StreamError& failure) {
        // Stream failures from either path end here and fall through to status 2.
        err << "marudin-lookup: " << failure.what() << '\n';
    } catch (const std::bad_alloc&) {
        err << "marudin-lookup: Out of memory\n";
    }
    return 2;
}

}  // namespace tool::lookup
