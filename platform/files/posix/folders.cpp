#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/files/folders_system.h"
#include "platform/files/posix/open_regular.h"
#include "platform/files/utf8_path.h"
#include "platform/system/errors.h"

namespace platform {
namespace {

// Gives the finished temporary file the target's name unless something already has it: an
// atomic rename that refuses to replace, or where the file system lacks that, a hard link.
// 0, EEXIST when the name is taken, or another errno.
int placeWithoutReplacing(const std::string& temporary, const std::string& target) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) return errno;
    const int result = ::link(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    ::unlink(temporary.c_str());
    return result;
}

}  // namespace

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string accountHomeFolder() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

std::string programFolder() {
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::string() : program.parent_path().string();
}

std::string roamingAppData() {
    return {};
}

void createFileWhole(const std::string& target, const Bytes& bytes) {
    std::string temporary;
    int error = writeTemporaryBeside(std::filesystem::path(target), 0644,
                                     std::string_view(bytes.data(), bytes.size()), temporary);
    if (error == 0) {
        error = placeWithoutReplacing(temporary, target);
        if (error != 0) ::unlink(temporary.c_str());
    }
    if (error != 0 && error != EEXIST) throw EFCreateError(fullPath(target), systemReason(error));
}

const char* const kUserFolderInHelp = "$XDG_DATA_HOME/marudin";
const bool kSampleBesidePrograms = false;

std::string userFolder(const UserEnvironment& environment) {
    const auto absolute = [](const std::string& path) { return pathOf(path).is_absolute(); };
    if (absolute(environment.xdgDataHome)) return fileIn(environment.xdgDataHome, "marudin");
    if (absolute(environment.home)) return fileIn(environment.home, ".local/share/marudin");
    throw ENoUserFolder();
}

}  // namespace platform
