/*
 * Makes, writes out and checks pairs of dictionary files, a word file and a meaning file for each
 * direction. parseArguments turns the command line into Options, and run carries out the one
 * command they name. An import converts the whole text and arranges its entries in memory before
 * it writes a file, and tells afterwards what it changed. Failures travel as exceptions up to run,
 * which turns them into lines on err and the status 2.
 */
#include "tool/dict_tool.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <iterator>
#include <new>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/files/file_reader.h"
#include "platform/files/folders.h"
#include "platform/files/utf8_path.h"
#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "platform/text/cp1254.h"
#include "tool/arguments.h"
#include "tool/dictionary_file.h"
#include "tool/pair_check.h"
#include "tool/streams.h"
#include "tool/tsv_export.h"
#include "tool/tsv_import.h"

namespace tool::dict {
namespace {

constexpr std::string_view kProgram = "marudin-dict";

struct NamedCommand {
    std::string_view name;
    Command command;
    // For import the two words are DIRECTION and FILE. This is an upper limit only; parseArguments
    // checks separately for words that a command cannot do without.
    size_t mostWords;  // after the command's own name
};

constexpr NamedCommand kCommands[] = {
    {"init", Command::Init, 1},
    {"import", Command::Import, 2},
    {"export", Command::Export, 1},
    {"check", Command::Check, 1},
};

void write(std::ostream& out, std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check, because an error in buffered output shows in the stream's state
    // only once the bytes are sent on. Without it a full disk could go unnoticed and the command
    // end with status 0.
    out.flush();
    checkWritten(out);
}

struct Imported {
    PairBytes pair;
    ImportNotes notes;
};

Imported importStream(std::istream& in, const std::string& source, ImportSettings settings) {
    // The length of a stream is not known beforehand, so 0 stands where importFile passes the
    // file's size.
    TsvImporter importer(source, 0, platform::kMaxTextBytes, settings);
    readPieces(in, [&importer](std::string_view piece) { importer.take(piece); });
    PairBytes pair = importer.finish();
    return {std::move(pair), importer.notes()};
}

// Whether the FILE of an import is a stream, such as a pipe, a named pipe or /dev/stdin, which
// is read as standard input is; a folder or anything else that is not a file is left for the
// file's reading to refuse.
bool isStream(const std::string& name) {
    // The overload with an error code does not throw. If the status cannot be had, the type is
    // none of the three below, the answer is false, and importFile goes on to open the name as a
    // file. Symbolic links are followed, so a link to a pipe counts as a pipe.
    std::error_code ignored;
    const std::filesystem::file_type type =
        std::filesystem::status(platform::pathOf(name), ignored).type();
    return type == std::filesystem::file_type::fifo ||
           type == std::filesystem::file_type::character ||
           type == std::filesystem::file_type::socket;
}

// The text a file holds, a piece at a time. A file larger than any text a pair could be made
// from is refused before it is read.
Imported importFile(const std::string& name, ImportSettings settings) {
    if (isStream(name)) {
        std::ifstream stream(platform::pathOf(name), std::ios::binary);
        if (!stream)
            throw platform::EFOpenError(platform::fullPath(name), platform::systemReason(errno));
        return importStream(stream, name, settings);
    }
    platform::FileReader file(name, UINT64_MAX);
    // A file of exactly kMaxTsvBytes still passes. The size is known once the file is open, so
    // nothing has to be read to refuse it.
    if (file.size() > kMaxTsvBytes) {
        throw platform::EFOpenError(platform::fullPath(name),
                                    "It holds more than " + std::to_string(kMaxTsvBytes) +
                                        " bytes, more than any text a pair of dictionary files "
                                        "can be made from");
    }
    TsvImporter importer(name, file.size(), platform::kMaxTextBytes, settings);
    // One block of 256 * 1024 = 262144 bytes serves for the whole file. Each piece handed to the
    // importer is a view into it that holds good only until the next read overwrites it; a read of
    // 0 bytes ends the loop.
    std::string block(std::size_t{256} << 10, '\0');
    while (const size_t got = file.read(block.data(), block.size())) {
        importer.take(std::string_view(block.data(), got));
    }
    PairBytes pair = importer.finish();
    return {std::move(pair), importer.notes()};
}

void tell(std::ostream& err, const std::string& line) {
    err << kProgram << ": " << line << '\n';
}

std::string counted(std::uint64_t count, const char* one, const char* many) {
    // Only 1 takes the singular: 1 gives "1 line", while 0 gives "0 lines" and 2 gives "2 lines".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        // The last name is the one with i + 1 == names.size(). Of three names, the second gets ",
        // " before it and the third " and "; of two, the second is already the last, so no comma
        // appears.
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

// A character as messages show it: 'ŋ' (U+014B).
std::string shownCharacter(char32_t c) {
    // Room enough for a 32-bit value: "U+", at most eight hexadecimal digits and the closing NUL
    // make 11. Shorter numbers are padded to four digits, so 0x41 shows as U+0041.
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
    std::string out = "'";
    out += utf8Of(c);
    out += "' (";
    out += number;
    out += ')';
    return out;
}

// The folder as a shell takes it, in a command to run.
std::string shellWord(const std::string& word) {
    // An empty word is not plain, since a shell would drop it, and so comes out as ''. A space, a
    // tilde, a dollar sign or a letter outside ASCII also leads to quoting.
    const bool plain = !word.empty() && word.find_first_not_of(
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                            "0123456789_./+-:@%,=") == std::string::npos;
    if (plain) return word;
    std::string out = "'";
    for (const char c : word) {
        if (c == '\'') {
            // Nothing can be escaped inside single quotes, so the quotes are closed, an escaped
            // quote is added, and they are opened again: it's becomes 'it'\''s'.
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// What the conversion did to the text, told line by line as "FILE:LINE: what".
void tellNotes(std::ostream& err, const std::string& source, const ImportNotes& notes) {
    for (const std::uint64_t line : notes.emptyLines) {
        tell(err, source + ":" + std::to_string(line) + ": empty line skipped");
    }
    // The list of line numbers may be shorter than the count. With 20 numbers kept out of 25 empty
    // lines, the last line tells of 5 more.
    if (notes.emptyLineCount > notes.emptyLines.size()) {
        tell(err, "… and " + std::to_string(notes.emptyLineCount - notes.emptyLines.size()) +
                      " more empty lines skipped");
    }
    if (notes.trimmedLines > 0) {
        tell(err, source + ": spaces around the entry or the meaning trimmed on " +
                      counted(notes.trimmedLines, "line", "lines") + ", the first line " +
                      std::to_string(notes.firstTrimmed));
    }
    // Two counts are told: replaced counts characters, replacedLines the lines they stand on.
    // Three characters replaced on two lines read as "3 characters ... replaced, on 2 lines:".
    if (notes.replaced > 0) {
        tell(err, source + ": " +
                      counted(notes.replaced, "character that Windows-1254 lacks",
                              "characters that Windows-1254 lacks") +
                      " replaced, on " + counted(notes.replacedLines, "line:", "lines:"));
        for (const Replacement& r : notes.replacements) {
            tell(err, source + ":" + std::to_string(r.line) + ":" + std::to_string(r.column) +
                          ": " + shownCharacter(r.from) + " as '" + utf8Of(r.to) + "'");
        }
        // The remainder is reckoned in lines, not characters, so replacements has to hold no more
        // than one item for a line; otherwise the subtraction would give a wrong number.
        if (notes.replacedLines > notes.replacements.size()) {
            tell(err, "… and " + counted(notes.replacedLines - notes.replacements.size(),
                                         "more line", "more lines"));
        }
    }
}

void tellEntries(std::ostream& err, const std::string& source, std::uint64_t count,
                 const std::vector<EntryNote>& entries, const std::string& heading,
                 const std::function<std::string(const EntryNote&)>& what) {
    // The heading is built by the caller even when there is nothing to tell, so this return is
    // what keeps a "0 entries" heading from being printed.
    if (count == 0) return;
    tell(err, source + ": " + heading);
    for (const EntryNote& entry : entries) {
        tell(err, source + ":" + std::to_string(entry.line) + ": " + what(entry));
    }
    // count is the full number found and entries the ones kept for showing, so count must be at
    // least entries.size() whenever entries are given.
    if (count > entries.size())
        tell(err, "… and " + std::to_string(count - entries.size()) + " more");
}

void tellArranged(std::ostream& err, const std::string& source, const ArrangeNotes& notes,
                  ArrangeSettings settings) {
    // Once entries have been merged the repeats are no longer news, so one line replaces the list
    // of them. When nothing was merged, the list is told with the option that would join them.
    if (notes.merged > 0) {
        tell(err, source + ": " + counted(notes.merged, "repeated entry", "repeated entries") +
                      " merged into the first of each, the meanings joined with \"; \"");
    } else {
        tellEntries(err, source, notes.repeated, notes.repeats,
                    counted(notes.repeated, "entry repeats", "entries repeat") +
                        " an earlier one, case aside, whose meaning the window shows for both "
                        "(--merge joins them):",
                    [](const EntryNote& entry) {
                        return "\"" + entry.entry + "\" repeats \"" + entry.earlier + "\", line " +
                               std::to_string(entry.earlierLine);
                    });
    }
    // Moved entries are counted in one line. Hidden ones are listed only when neither option was
    // given: --merge puts entries first as --words-first does, so advising --words-first after
    // either would be pointless.
    if (notes.moved > 0) {
        tell(err, source + ": " + counted(notes.moved, "entry", "entries") +
                      " put before the longer entries that begin with " +
                      (notes.moved == 1 ? "it" : "them"));
    } else if (!settings.wordsFirst && !settings.merge) {
        tellEntries(
            err, source, notes.hidden, notes.hiddenEntries,
            counted(notes.hidden, "entry, typed in full, shows", "entries, typed in full, show") +
                " the meaning of a longer entry listed before " +
                (notes.hidden == 1 ? "it" : "them") + " (--words-first puts " +
                (notes.hidden == 1 ? "it" : "them") + " first):",
            [](const EntryNote& entry) {
                return "typing \"" + entry.entry + "\" in full shows the meaning of \"" +
                       entry.earlier + "\", line " + std::to_string(entry.earlierLine);
            });
    }
}

// The seed files `folder` lacks.
std::vector<std::string> lackedFiles(const std::string& folder) {
    std::vector<std::string> lacked;
    for (const char* name : platform::kSeedFiles) {
        // The names keep the order of kSeedFiles, which is therefore the order in which messages
        // list them and initFolder makes them.
        if (!platform::nameTaken(platform::fileIn(folder, name))) lacked.emplace_back(name);
    }
    return lacked;
}

void importPair(const Options& options, std::istream& in, std::ostream& err) {
    const std::string wordFile = platform::fileIn(options.dir, options.direction->wordFile);
    const std::string meaningFile = platform::fileIn(options.dir, options.direction->meaningFile);
    // Both names are looked at before any input is read, so a refused import uses up nothing from
    // standard input and leaves both files as they were. One file that exists is enough to refuse.
    if (!options.force) {
        for (const std::string& name : {wordFile, meaningFile}) {
            if (!platform::fileMissing(name)) {
                throw platform::EFCreateError(platform::fullPath(name),
                                              "It exists already, and only --force replaces it");
            }
        }
    }
    // This name begins the messages about the text, as in "(standard input):3: empty line
    // skipped". A file that is really called - can be given as ./-.
    const std::string source = options.file == "-" ? "(standard input)" : options.file;
    Imported imported = options.file == "-" ? importStream(in, source, options.import)
                                            : importFile(options.file, options.import);
    // Changes the pair in place, so it has to come before the file contents are taken from it
    // below. The notes it returns are kept until the files are written.
    const ArrangeNotes arranged = arrangeEntries(imported.pair, options.arrange);
    const platform::FileContents files[] = {{wordFile, imported.pair.words},
                                            {meaningFile, imported.pair.meanings}};
    // Both files go in one call, since line n of the one belongs to line n of the other. The notes
    // follow only after it, so an import whose writing fails tells the failure and not changes
    // that never reached the files.
    platform::writeFilesTogether(files);
    tellNotes(err, source, imported.notes);
    tellArranged(err, source, arranged, options.arrange);
    // This is advice and not a failure: the import still ends with status 0. For the folder "my
    // words" the command shown is marudin-dict init 'my words'; for the current folder it has no
    // argument.
    if (const std::vector<std::string> lacked = lackedFiles(options.dir); !lacked.empty()) {
        tell(err, "the folder lacks " + listed(lacked) +
                      ", which marudin needs too: \"marudin-dict init" +
                      (options.dir.empty() ? std::string() : " " + shellWord(options.dir)) +
                      "\" adds " + (lacked.size() == 1 ? "it" : "them") + " from the sample");
    }
}

// Makes `options.dir` a complete dictionary folder from the installed sample, never replacing a
// file that is there.
void initFolder(const Options& options, std::ostream& out) {
    const std::vector<std::string> lacked = lackedFiles(options.dir);
    // A complete folder is a success too, and the sample is not even looked for, so init can be
    // run again where no sample is installed.
    if (lacked.empty()) {
        write(out, "nothing made: " +
                       (options.dir.empty() ? std::string("the current folder") : options.dir) +
                       " holds " +
                       listed({std::begin(platform::kSeedFiles), std::end(platform::kSeedFiles)}) +
                       " already\n");
        return;
    }
    const std::vector<std::string> candidates = platform::installedDataFolders();
    const std::string source = platform::firstFolder(candidates);
    if (source.empty()) {
        // The message names the last candidate, so installedDataFolders must return at least one;
        // back() of an empty vector is undefined.
        throw platform::EFOpenError(platform::fullPath(candidates.back()),
                                    "The installed sample dictionary is not there, nor beside "
                                    "this program");
    }
    // All or nothing from the sample: a folder half made would be no better than the one there.
    for (const std::string& name : lacked) {
        const std::string from = platform::fileIn(source, name);
        // The whole list is gone through before seedFolder is called, so a sample that lacks one
        // file leads to an exception while the target folder is still untouched.
        if (platform::fileMissing(from)) {
            throw platform::EFOpenError(platform::fullPath(from),
                                        platform::reasonText(platform::FileFailure::NoSuchFile));
        }
    }
    std::vector<const char*> names;
    // These pointers lead into the strings of lacked, which is const and outlives the call, so
    // none of them is left dangling.
    for (const std::string& name : lacked) names.push_back(name.c_str());
    // An empty dir means the current folder, which is named as "." here. The lines printed below
    // use options.dir as given, so they show the bare file names then.
    platform::seedFolder(options.dir.empty() ? "." : options.dir, source, names);
    std::string made;
    for (const std::string& name : lacked) {
        made += "made " + platform::fileIn(options.dir, name) + "\n";
    }
    write(out, made);
}

// Each direction's findings are all written before the next one is read.
// Without a DIRECTION, a direction whose files are both missing is passed over, and said so,
// while the other one's files are there.
int checkPairs(const Options& options, std::ostream& out, std::ostream& err) {
    const auto missing = [&options](const lookup::Direction& direction) {
        // Both files have to be missing. A direction with just one of its two files is not passed
        // over but goes on to readPair.
        return platform::fileMissing(platform::fileIn(options.dir, direction.wordFile)) &&
               platform::fileMissing(platform::fileIn(options.dir, direction.meaningFile));
    };
    // When neither direction has a file, nothing is passed over. Otherwise a check in a wrong
    // folder would skip both directions and end with status 0 as if all were well.
    const bool anyThere =
        std::any_of(std::begin(lookup::kDirections), std::end(lookup::kDirections),
                    [&missing](const auto& d) { return !missing(d); });
    bool found = false;
    for (const lookup::Direction& direction : lookup::kDirections) {
        // The comparison is by address, so options.direction has to point at an element of
        // kDirections itself; a copy with the same names would match nothing and no pair would be
        // checked.
        if (options.direction != nullptr && options.direction != &direction) continue;
        if (options.direction == nullptr && anyThere && missing(direction)) {
            // Sends on the findings of the direction before, so that this line comes after them
            // when both streams go to one terminal.
            out.flush();
            tell(err, std::string(direction.name) + " not checked: " +
                          platform::fileIn(options.dir, direction.wordFile) + " and " +
                          platform::fileIn(options.dir, direction.meaningFile) + " are not there");
            continue;
        }
        // checkPair stands on the left of || so that it runs whatever found holds. The other way
        // round, a finding in the first direction would keep the second from being checked.
        found = checkPair(readPair(direction, options.dir), out) > 0 || found;
        out.flush();
        checkWritten(out);
    }
    return found ? 1 : 0;
}

}  // namespace

namespace {

struct NamedEncoding {
    std::string_view name;
    TextEncoding encoding;
};

constexpr NamedEncoding kEncodings[] = {
    {"utf-8", TextEncoding::Utf8},
    {"windows-1254", TextEncoding::Windows1254},
};

// The arguments with "--from ENCODING" made "--from=ENCODING", the one form an option of the
// programs' own can take; --dir's folder and everything after "--" stay as they are.
std::vector<std::string> joinedFrom(std::span<const std::string_view> arguments) {
    // The result owns its strings, because a joined option exists nowhere in the original
    // arguments.
    std::vector<std::string> joined;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") {
            // The "--" itself is copied along with the rest, so the later sorting still sees where
            // the options end.
            joined.insert(joined.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                          arguments.end());
            break;
        }
        joined.emplace_back(argument);
        // The folder is copied unseen, so in --dir --from the second word is a folder's name and
        // not an option that needs an encoding. A --dir at the very end is left for splitArguments
        // to refuse.
        if (argument == "--dir" && i + 1 < arguments.size()) {
            joined.emplace_back(arguments[++i]);
        } else if (argument == "--from") {
            if (++i == arguments.size()) {
                throw UsageError("--from needs an encoding (utf-8 or windows-1254)");
            }
            // The last string is "--from" at this point, so --from windows-1254 becomes
            // --from=windows-1254 and the two arguments become one. An empty encoding gives
            // "--from=", which is refused later as unknown.
            joined.back() += "=";
            joined.back() += arguments[i];
        }
    }
    return joined;
}

}  // namespace

Options parseArguments(std::span<const std::string_view> arguments) {
    Options options;
    // The views below, and the words sorted out from them, point into joined, so it must live
    // until the end of this function. What Options keeps of the folder and the file is copied into
    // its own strings.
    const std::vector<std::string> joined = joinedFrom(arguments);
    const std::vector<std::string_view> views(joined.begin(), joined.end());
    // The options import alone takes, in the order the usage names them.
    std::vector<std::string_view> importOnly;
    const Arguments given = splitArguments(views, [&](std::string_view option) {
        if (option.starts_with("--from=")) {
            // Seven is the length of "--from=". The name has to match exactly, so UTF-8 in
            // capitals is an unknown encoding.
            const std::string_view name = option.substr(7);
            const auto* named = std::find_if(std::begin(kEncodings), std::end(kEncodings),
                                             [name](const auto& e) { return e.name == name; });
            if (named == std::end(kEncodings)) {
                throw UsageError("unknown encoding '" + std::string(name) +
                                 "' (utf-8 or windows-1254)");
            }
            options.import.from = named->encoding;
            importOnly.push_back("--from");
            return true;
        }
        // The two arrays go together by index: kFlags[i] sets *flags[i]. A new flag has to be put
        // at the same place in both.
        bool* const flags[] = {&options.force, &options.import.replace, &options.arrange.merge,
                               &options.arrange.wordsFirst};
        constexpr std::string_view kFlags[] = {"--force", "--replace", "--merge", "--words-first"};
        for (size_t i = 0; i < std::size(kFlags); ++i) {
            if (option != kFlags[i]) continue;
            *flags[i] = true;
            importOnly.push_back(kFlags[i]);
            return true;
        }
        return false;
    });
    options.dir = given.dir;
    options.help = given.help;
    options.version = given.version;
    // Returns before a command is asked for, so --help alone is enough. Options have been sorted
    // by then, so a wrong encoding is still refused even beside --help.
    if (options.help || options.version) return options;
    if (given.words.empty()) throw UsageError("no command given (init, import, export or check)");
    const NamedCommand* named = nullptr;
    for (const NamedCommand& command : kCommands) {
        if (command.name == given.words[0]) named = &command;
    }
    if (named == nullptr) {
        throw UsageError("unknown command '" + std::string(given.words[0]) +
                         "' (init, import, export or check)");
    }
    options.command = named->command;
    // Can be checked only now, since an option may stand before the command. The message names the
    // first such option on the command line: --merge --force check complains of --merge.
    if (!importOnly.empty() && options.command != Command::Import) {
        throw UsageError(std::string(importOnly.front()) + " is only for import");
    }
    // At least one word is there, as checked above, so dropping the command's name is valid and
    // may leave an empty span.
    const std::span<const std::string_view> words = std::span(given.words).subspan(1);
    if (words.size() > named->mostWords) throw UsageError("too many arguments");
    if (options.command == Command::Init) {
        if (!words.empty()) {
            if (!options.dir.empty()) throw UsageError("init takes one folder: DIR or --dir DIR");
            // Refused because an empty dir stands for the current folder, so init "" would quietly
            // fill that one.
            if (words[0].empty()) throw UsageError("DIR is empty");
            options.dir = words[0];
        }
        return options;
    }
    if (words.empty()) {
        // The direction is left unset, which checkPairs takes to mean both.
        if (options.command == Command::Check) return options;
        throw UsageError(kNoDirection);
    }
    options.direction = &directionArgument(words[0]);
    if (options.command == Command::Import) {
        // Here words holds one or two items, the direction first, so import en-elv alone fails for
        // want of a FILE.
        if (words.size() < 2) throw UsageError("no FILE given (a file, or - for standard input)");
        options.file = words[1];
    }
    return options;
}

int run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    // Two levels are needed because the inner handlers write and build strings themselves. What
    // they throw is not caught by the handlers beside them but by the outer ones, so a broken
    // stream or a lack of memory while reporting still ends in status 2.
    try {
        try {
            // The folder is named in every file name; it is checked first, so that a folder
            // that is not there is named as such.
            if (!options.dir.empty() && options.command != Command::Init) {
                platform::checkFolder(options.dir);
            }
            switch (options.command) {
                case Command::Init:
                    initFolder(options, out);
                    return 0;
                case Command::Import:
                    importPair(options, in, err);
                    return 0;
                case Command::Export:
                    // The whole text is made before its first byte is written, so a pair that
                    // cannot be read leaves out empty.
                    write(out, exportTsv(readPair(*options.direction, options.dir)));
                    return 0;
                case Command::Check:
                    return checkPairs(options, out, err);
            }
        } catch (const TextRefused& refused) {
            // Anything already printed goes out ahead of the messages on err.
            out.flush();
            for (const platform::ELineError& problem : refused.problems()) {
                tell(err, platform::shownText(problem.message()));
            }
            // problems may hold fewer than were counted: with 20 kept of 23, the line says 3 more.
            if (refused.count() > refused.problems().size()) {
                tell(err, "… and " + std::to_string(refused.count() - refused.problems().size()) +
                              " more");
            }
            if (!refused.advice().empty()) tell(err, platform::shownText(refused.advice()));
        } catch (const platform::Exception& failure) {
            report(kProgram, out, err, failure);
        }
    } catch (const StreamError& failure) {
        err << kProgram << ": " << failure.what() << '\n';
    } catch (const std::bad_alloc&) {
        err << kProgram << ": Out of memory\n";
    }
    // Reached after a caught failure, since each command above returns its own status. It differs
    // from the 1 of a check that found something, so scripts can tell findings from failures.
    return 2;
}

}  // namespace tool::dict
