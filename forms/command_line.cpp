/*
 * Turns marudin's arguments into a command line to start with, or into a message and an exit
 * status. readArguments calls parseCommandLine, which throws on misuse; that becomes the error and
 * usage text with status 2, and a FOLDER that fails its check ends with status 2 as well. Help and
 * version are said as ordinary text with status 0.
 */
#include "forms/command_line.h"

#include <vector>

#include "platform/files/folders.h"
#include "platform/system/arguments.h"
#include "platform/system/build_info.h"
#include "platform/system/errors.h"

namespace forms {

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine commandLine;
    const platform::ArgumentWords given =
        platform::sortArguments(arguments, [&](std::string_view option, auto) {
            if (option != "--user-folder") return 0;
            commandLine.userFolder = true;
            return 1;
        });
    commandLine.help = given.help;
    commandLine.version = given.version;
    const std::vector<std::string_view>& folders = given.words;
    // Help and version win over the FOLDER rules below: `marudin --help a b` returns here and
    // never reaches "too many arguments".
    if (commandLine.help || commandLine.version) return commandLine;
    if (folders.size() > 1) throw platform::UsageError("too many arguments");
    if (!folders.empty()) {
        if (commandLine.userFolder) {
            throw platform::UsageError("FOLDER cannot be used with --user-folder");
        }
        // An empty `folder` means that none was named, so `marudin ""` accepted here would start
        // as if no FOLDER had been given.
        if (folders.front().empty()) throw platform::UsageError("FOLDER is empty");
        commandLine.folder = folders.front();
    }
    return commandLine;
}

std::string helpText(const std::string& userFolder) {
    // The std::string makes each + join text; the neighbouring quoted pieces are already one
    // literal by then.
    return std::string(kUsage) +
           "\n\n"
           "Marudin, the English and Elvish dictionary. It reads its dictionary files\n"
           "(idic.vux, edic.vux, eziv.vux, iziv.vux) and picture (fn0001.bmp), and keeps\n"
           "the main window's position (pos.qj), in one folder:\n\n"
           "  FOLDER         that folder (default: the current folder, or the\n"
           "                 per-user folder when the current folder holds no dictionary)\n"
           "  --user-folder  the per-user folder, " +
           userFolder +
           ",\n"
           "                 made and filled with the sample dictionary on first use\n"
           "  --help         print this help and exit\n"
           "  --version      print the version and exit\n";
}

Arguments readArguments(std::span<const std::string_view> arguments, const Say& say) {
    CommandLine commandLine;
    try {
        commandLine = parseCommandLine(arguments);
    } catch (const platform::UsageError& e) {
        say(std::string("marudin: ") + e.what() + "\n" + kUsage, true);
        return {std::nullopt, 2};
    }
    // Tested before version, so that a command line with both options gets only the help.
    if (commandLine.help) {
        say(helpText(platform::userFolderForHelp(platform::userEnvironment())), false);
        return {std::nullopt, 0};
    }
    if (commandLine.version) {
        say(std::string("marudin ") + platform::build::kVersion, false);
        return {std::nullopt, 0};
    }
    // Empty when no FOLDER was named, which includes --user-folder, so there is nothing to check
    // then.
    if (!commandLine.folder.empty()) {
        // Checked before the toolkit starts, so that a wrong FOLDER needs no display either.
        try {
            platform::checkFolder(commandLine.folder);
        } catch (const platform::Exception& e) {
            say("marudin: " + platform::shownText(e.message()), true);
            return {std::nullopt, 2};
        }
    }
    return {commandLine, 0};
}

}  // namespace forms
