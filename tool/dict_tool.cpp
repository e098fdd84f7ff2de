#include "tool/dict_tool.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <istream>
#include <new>
#include <ostream>

#include "platform/files/file_io.h"
#include "platform/files/file_reader.h"
#include "platform/files/folders.h"
#include "platform/files/utf8_path.h"
#include "platform/system/errors.h"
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
    size_t mostWords;  // after the command's own name
};

constexpr NamedCommand kCommands[] = {
    {"import", Command::Import, 2},
    {"export", Command::Export, 1},
    {"check", Command::Check, 1},
};

void write(std::ostream& out, std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    checkWritten(out);
}

PairBytes importStream(std::istream& in, const std::string& source) {
    TsvImporter importer(source);
    readPieces(in, [&importer](std::string_view piece) { importer.take(piece); });
    return importer.finish();
}

// Whether the FILE of an import is a stream, such as a pipe, a named pipe or /dev/stdin, which
// is read as standard input is; a folder or anything else that is not a file is left for the
// file's reading to refuse.
bool isStream(const std::string& name) {
    std::error_code ignored;
    const std::filesystem::file_type type =
        std::filesystem::status(platform::pathOf(name), ignored).type();
    return type == std::filesystem::file_type::fifo ||
           type == std::filesystem::file_type::character ||
           type == std::filesystem::file_type::socket;
}

// The text a file holds, a piece at a time. A file larger than any text a pair could be made
// from is refused before it is read.
PairBytes importFile(const std::string& name) {
    if (isStream(name)) {
        std::ifstream stream(platform::pathOf(name), std::ios::binary);
        if (!stream)
            throw platform::EFOpenError(platform::fullPath(name), platform::systemReason(errno));
        return importStream(stream, name);
    }
    platform::FileReader file(name, UINT64_MAX);
    if (file.size() > kMaxTsvBytes) {
        throw platform::EFOpenError(platform::fullPath(name),
                                    "It holds more than " + std::to_string(kMaxTsvBytes) +
                                        " bytes, more than any text a pair of dictionary files "
                                        "can be made from");
    }
    TsvImporter importer(name, file.size());
    std::string block(std::size_t{256} << 10, '\0');
    while (const size_t got = file.read(block.data(), block.size())) {
        importer.take(std::string_view(block.data(), got));
    }
    return importer.finish();
}

void importPair(const Options& options, std::istream& in) {
    const std::string wordFile = platform::fileIn(options.dir, options.direction->wordFile);
    const std::string meaningFile = platform::fileIn(options.dir, options.direction->meaningFile);
    if (!options.force) {
        for (const std::string& name : {wordFile, meaningFile}) {
            if (!platform::fileMissing(name)) {
                throw platform::EFCreateError(platform::fullPath(name),
                                              "It exists already, and only --force replaces it");
            }
        }
    }
    const PairBytes pair =
        options.file == "-" ? importStream(in, "(standard input)") : importFile(options.file);
    const platform::FileContents files[] = {{wordFile, pair.words}, {meaningFile, pair.meanings}};
    platform::writeFilesTogether(files);
}

// Each direction's findings are all written before the next one is read.
int checkPairs(const Options& options, std::ostream& out) {
    bool found = false;
    for (const lookup::Direction& direction : lookup::kDirections) {
        if (options.direction != nullptr && options.direction != &direction) continue;
        found = checkPair(readPair(direction, options.dir), out) > 0 || found;
        out.flush();
        checkWritten(out);
    }
    return found ? 1 : 0;
}

}  // namespace

Options parseArguments(std::span<const std::string_view> arguments) {
    Options options;
    const Arguments given = splitArguments(arguments, [&options](std::string_view option) {
        if (option != "--force") return false;
        options.force = true;
        return true;
    });
    options.dir = given.dir;
    options.help = given.help;
    options.version = given.version;
    if (options.help || options.version) return options;
    if (given.words.empty()) throw UsageError("no command given (import, export or check)");
    const NamedCommand* named = nullptr;
    for (const NamedCommand& command : kCommands) {
        if (command.name == given.words[0]) named = &command;
    }
    if (named == nullptr) {
        throw UsageError("unknown command '" + std::string(given.words[0]) +
                         "' (import, export or check)");
    }
    options.command = named->command;
    if (options.force && options.command != Command::Import) {
        throw UsageError("--force is only for import");
    }
    const std::span<const std::string_view> words = std::span(given.words).subspan(1);
    if (words.size() > named->mostWords) throw UsageError("too many arguments");
    if (words.empty()) {
        if (options.command == Command::Check) return options;
        throw UsageError(kNoDirection);
    }
    options.direction = &directionArgument(words[0]);
    if (options.command == Command::Import) {
        if (words.size() < 2) throw UsageError("no FILE given (a file, or - for standard input)");
        options.file = words[1];
    }
    return options;
}

int run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        try {
            // The folder is named in every file name; it is checked first, so that a folder
            // that is not there is named as such.
            if (!options.dir.empty()) platform::checkFolder(options.dir);
            switch (options.command) {
                case Command::Import:
                    importPair(options, in);
                    return 0;
                case Command::Export:
                    write(out, exportTsv(readPair(*options.direction, options.dir)));
                    return 0;
                case Command::Check:
                    return checkPairs(options, out);
            }
        } catch (const platform::Exception& failure) {
            report(kProgram, out, err, failure);
        }
    } catch (const StreamError& failure) {
        err << kProgram << ": " << failure.what() << '\n';
    } catch (const std::bad_alloc&) {
        err << kProgram << ": Out of memory\n";
    }
    return 2;
}

}  // namespace tool::dict
