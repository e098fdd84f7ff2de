/*
 * Finds the per-user folder and the program's folder, and creates a file without replacing one
 * that is there. userEnvironment gathers the variables that userFolder chooses from, so the choice
 * rests only on what it is handed. createFileWhole opens the target's folder, writes a temporary
 * file there, gives it the target's name and then syncs the folder; each of these steps runs only
 * if the one before succeeded.
 */
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/files/folders_system.h"
#include "platform/files/posix/save_place.h"
#include "platform/files/utf8_path.h"
#include "platform/system/errors.h"

namespace platform {
namespace {

// Gives the finished temporary file the target's name unless something already has it: an
// atomic rename that refuses to replace, or where the file system lacks that, a hard link.
// 0, EEXIST when the name is taken, or another errno.
int placeWithoutReplacing(const posix::SavePlace& place, const std::string& temporary) {
    const int folder = place.folder.get();
    if (::renameat2(folder, temporary.c_str(), folder, place.leaf.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two errors mean that the flag or the call is not supported here, so a hard link is
    // tried. Any other, EEXIST included, is final, and the temporary file is left for the caller
    // to remove.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The error is kept before the unlink below, which may change errno.
    const int result =
        ::linkat(folder, temporary.c_str(), folder, place.leaf.c_str(), 0) == 0 ? 0 : errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    return result;
}

// The environment variable's value, or "" when it is unset.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The account's home folder, for when HOME is unset, or "".
std::string accountHomeFolder() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // An account without an entry also gives 0, but with `found` null.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        // Copied into the result here, as pw_dir points into the local buffer.
        return found->pw_dir;
    }
    return {};
}

}  // namespace

UserEnvironment userEnvironment() {
    std::string home = environmentValue("HOME");
    if (home.empty()) home = accountHomeFolder();
    return {{"HOME", home}, {"XDG_DATA_HOME", environmentValue("XDG_DATA_HOME")}};
}

std::string programFolder() {
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::string() : program.parent_path().string();
}

void createFileWhole(const std::string& target, const Bytes& bytes) {
    posix::SavePlace place;
    std::string temporary;
    int error = posix::openFolderOf(target, place);
    if (error == 0) {
        error = posix::writeTemporary(place, 0644, std::string_view(bytes.data(), bytes.size()),
                                      temporary);
    }
    if (error == 0) {
        error = placeWithoutReplacing(place, temporary);
        if (error != 0) ::unlinkat(place.folder.get(), temporary.c_str(), 0);
        if (error == 0) posix::syncFolder(place.folder.get());
    }
    // A name already taken is no failure: what stands there is kept, and the caller is not told.
    if (error != 0 && error != EEXIST) throw EFCreateError(fullPath(target), systemReason(error));
}

const char* const kUserFolderInHelp = "$XDG_DATA_HOME/marudin";
const bool kSampleBesidePrograms = false;

ENoUserFolder::ENoUserFolder()
    : Exception(
          "Cannot find the per-user folder: neither XDG_DATA_HOME nor HOME is an absolute path") {}

std::string userFolder(const UserEnvironment& environment) {
    const auto absolute = [](const std::string& path) { return pathOf(path).is_absolute(); };
    const std::string dataHome = variable(environment, "XDG_DATA_HOME");
    // An empty or relative value is passed over: with XDG_DATA_HOME unset and HOME=/home/a, the
    // second choice is used.
    if (absolute(dataHome)) return fileIn(dataHome, "marudin");
    const std::string home = variable(environment, "HOME");
    if (absolute(home)) return fileIn(home, ".local/share/marudin");
    throw ENoUserFolder();
}

}  // namespace platform
