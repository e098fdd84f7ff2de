/*
 * Finds the folder a program's files live in and fills a new per-user one. seededUserFolder joins
 * the steps: it names the user's folder from the environment, searches the data folders for a
 * sample, and hands both to seedFolder, which makes the folder and copies what it lacks. Nothing
 * is remembered between calls: each asks the disk again, so an answer may be outdated by the time
 * it is used.
 */
#include "platform/files/folders.h"

#include <filesystem>

#include "platform/files/file_io.h"
#include "platform/files/folders_system.h"
#include "platform/files/utf8_path.h"
#include "platform/system/build_info.h"
#include "platform/system/errors.h"
#include "platform/system/system_reason.h"

namespace platform {
namespace {

// Copies `source` to `target` unless `target` exists, whole or not at all.
void copyIfMissing(const std::string& source, const std::string& target) {
    // Spares reading the source when the target exists. A link to nothing counts as missing here,
    // so it still reaches the creation below.
    if (!fileMissing(target)) return;
    createFileWhole(target, readFile(source));
}

// The folder or the nearest folder above it that is a symbolic link to nothing, or "": making
// the folder fails there with "File exists", which says nothing of what is wrong.
std::string danglingLinkOn(const std::string& folder) {
    for (std::filesystem::path path = pathOf(folder); !path.empty(); path = path.parent_path()) {
        std::error_code ignored;
        // Both looks are needed: symlink_status sees the link itself, status what it leads to.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ignored)) &&
            std::filesystem::status(path, ignored).type() ==
                std::filesystem::file_type::not_found) {
            return utf8Of(path);
        }
        // A root is its own parent, so an absolute path would loop here forever; a relative one
        // ends by becoming empty.
        if (path == path.parent_path()) break;
    }
    return {};
}

}  // namespace

bool isFolder(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(pathOf(path), ignored);
}

std::string fileIn(const std::string& folder, std::string_view name) {
    // Otherwise an absolute `name` would replace the folder, as joining paths does.
    if (folder.empty()) return std::string(name);
    return utf8Of(pathOf(folder) / pathOf(name));
}

void checkFolder(const std::string& folder) {
    if (isFolder(folder)) return;
    throw EFOpenError(fullPath(folder), reasonText(fileMissing(folder) ? FileFailure::NoSuchFile
                                                                       : FileFailure::NotAFolder));
}

std::string variable(const UserEnvironment& environment, std::string_view name) {
    const auto found = environment.find(name);
    return found != environment.end() ? found->second : std::string();
}

std::string userFolderForHelp(const UserEnvironment& environment) {
    try {
        return userFolder(environment);
    } catch (const ENoUserFolder&) {
        return kUserFolderInHelp;
    }
}

std::vector<std::string> installedDataFolders() {
    const std::string programs = programFolder();
    std::vector<std::string> folders;
    if (!programs.empty() && kSampleBesidePrograms) folders.push_back(programs);
    if (!programs.empty()) folders.push_back(fileIn(programs, build::kDataFromPrograms));
    folders.push_back(build::kConfiguredData);
    return folders;
}

std::string seededUserFolder(const UserEnvironment& environment,
                             std::span<const std::string> dataFolders) {
    const std::string folder = userFolder(environment);
    const std::string source = sampleFolder(dataFolders);
    // Without a source no names are passed: fileIn takes an empty folder as the current one, so
    // the seeds would otherwise be copied from wherever the program was started.
    seedFolder(
        folder, source,
        source.empty() ? std::span<const char* const>() : std::span<const char* const>(kSeedFiles));
    return folder;
}

bool holdsProgramFiles(const std::string& folder) {
    for (const char* name : kSeedFiles) {
        if (nameTaken(fileIn(folder, name))) return true;
    }
    return nameTaken(fileIn(folder, kPositionFile));
}

std::string firstFolder(std::span<const std::string> candidates) {
    for (const std::string& candidate : candidates) {
        if (isFolder(candidate)) return candidate;
    }
    return {};
}

std::string sampleFolder(std::span<const std::string> dataFolders) {
    for (const std::string& folder : dataFolders) {
        for (const char* name : kSeedFiles) {
            // One file is enough, so a partial sample is chosen over a complete one later in the
            // list.
            if (!fileMissing(fileIn(folder, name))) return folder;
        }
    }
    return {};
}

void seedFolder(const std::string& folder, const std::string& source,
                std::span<const char* const> names) {
    std::error_code failure;
    std::filesystem::create_directories(pathOf(folder), failure);
    // The folder's presence decides, not `failure`: an error does not matter if the folder is
    // there anyway.
    if (!isFolder(folder)) {
        const std::string link = danglingLinkOn(folder);
        if (!link.empty()) {
            throw EFCreateError(fullPath(link), "It is a link to a folder that does not exist");
        }
        throw EFCreateError(fullPath(folder), failure ? trimmedReason(failure.message())
                                                      : reasonText(FileFailure::NotAFolder));
    }
    // A copy that throws leaves the earlier ones in place; the next call skips those and carries
    // on with the rest.
    for (const char* name : names) {
        const std::string from = fileIn(source, name);
        if (fileMissing(from)) continue;
        copyIfMissing(from, fileIn(folder, name));
    }
}

}  // namespace platform
