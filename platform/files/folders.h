#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The folder the programs keep their files in: one named by the user, the current one, or the
// per-user folder, which is seeded on first use with the installed sample dictionary.
namespace platform {

// `name` in `folder`; an empty folder is the current one, and the name is left relative.
std::string fileIn(const std::string& folder, std::string_view name);

// Whether `path` names a folder that exists.
bool isFolder(const std::string& path);

// Fails with EFOpenError naming the folder by its full path unless it is a folder that exists.
void checkFolder(const std::string& folder);

// What the per-user folder depends on: the values of the variables each system names it by
// (HOME and XDG_DATA_HOME; on Windows APPDATA), by name. Kept by name so that neither system
// carries the other's; a variable that is missing or empty is unset.
using UserEnvironment = std::map<std::string, std::string, std::less<>>;

// The process's own values. An unset HOME falls back on the account's home folder; APPDATA is
// the roaming application data folder as Windows names it.
UserEnvironment userEnvironment();

// "$XDG_DATA_HOME/marudin", or "$HOME/.local/share/marudin" when XDG_DATA_HOME is unset or not
// an absolute path (the XDG rules say to ignore a relative one). On Windows "%APPDATA%\Marudin",
// where Windows programs keep a user's files. Fails with ENoUserFolder when no absolute folder
// can be named.
std::string userFolder(const UserEnvironment& environment);

// The per-user folder as help texts name it: the folder, or its pattern when none can be named.
std::string userFolderForHelp(const UserEnvironment& environment);

// What a new per-user folder is seeded with: the sample dictionary and picture.
inline constexpr const char* kSeedFiles[] = {"idic.vux", "edic.vux", "eziv.vux", "iziv.vux",
                                             "fn0001.bmp"};

// What marudin writes beside them: the main window's position.
inline constexpr const char* kPositionFile = "pos.qj";

// Whether `folder` ("" for the current one) is a dictionary folder: it holds any of the files
// the programs read or write, kSeedFiles or kPositionFile, even as a link to nothing. Such a
// folder is used, and what it lacks is reported, rather than the per-user folder silently
// taking its place.
bool holdsProgramFiles(const std::string& folder);

// The first of `candidates` that is a folder, or "" when none is.
std::string firstFolder(std::span<const std::string> candidates);

// The first of `dataFolders` that holds any of the sample's files (kSeedFiles), or "" when none
// does: a program's own folder without the sample beside it seeds nothing.
std::string sampleFolder(std::span<const std::string> dataFolders);

// Where the installed sample dictionary and picture may be, most likely first: beside the
// running program's own install, then where the build was configured to install them.
std::vector<std::string> installedDataFolders();

// The per-user folder, made and seeded, on first use, with the sample from sampleFolder; without
// one it is still made, and the programs then name the files it lacks. Fails with ENoUserFolder, or
// as seedFolder does.
std::string seededUserFolder(const UserEnvironment& environment,
                             std::span<const std::string> dataFolders);

// Makes `folder`, with its parents, when it is missing, and copies into it each of `names` from
// `source` that it lacks. A file already there, whatever it holds, is never replaced, even one
// made meanwhile by another process; a name the source lacks is skipped. Each copy appears
// whole or not at all. Fails with EFCreateError when the folder or a copy cannot be made (naming
// the link, when the folder or one above it is a symbolic link to nothing), or
// with EFOpenError when a source file cannot be read.
void seedFolder(const std::string& folder, const std::string& source,
                std::span<const char* const> names);

}  // namespace platform
