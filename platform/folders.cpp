#include "folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "errors.h"
#include "file_io.h"

namespace platform {
namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes all of `bytes`; false with errno set on failure.
bool writeAll(int fd, const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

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

// Copies `source` to `target` unless `target` exists. A temporary file beside the target is
// written whole and flushed first, so a copy cut short never stands in the user's folder as
// a file of theirs.
void copyIfMissing(const std::string& source, const std::string& target) {
    if (!fileMissing(target)) return;
    const Bytes bytes = readFile(source);
    const auto targetPath = std::filesystem::path(target);
    // A hidden name beside the target; built step by step, which GCC 12 does not misread as an
    // overlapping copy.
    std::string hidden = ".";
    hidden += targetPath.filename().string();
    hidden += ".XXXXXX";
    std::string temporary = (targetPath.parent_path() / hidden).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) throw EFCreateError(fullPath(target), systemReason(errno));
    int error = 0;
    if (!writeAll(fd, bytes) || ::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) error = placeWithoutReplacing(temporary, target);
    if (error != 0) ::unlink(temporary.c_str());
    if (error != 0 && error != EEXIST) throw EFCreateError(fullPath(target), systemReason(error));
}

}  // namespace

std::string fileIn(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return (std::filesystem::path(folder) / name).string();
}

void checkFolder(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        throw EFOpenError(fullPath(folder), systemReason(errno));
    }
    if (!S_ISDIR(st.st_mode)) throw EFOpenError(fullPath(folder), systemReason(ENOTDIR));
}

UserEnvironment userEnvironment() {
    UserEnvironment environment{environmentValue("HOME"), environmentValue("XDG_DATA_HOME")};
    if (environment.home.empty()) {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr) {
            environment.home = found->pw_dir;
        }
    }
    return environment;
}

std::string userFolder(const UserEnvironment& environment) {
    if (isAbsolute(environment.xdgDataHome)) return fileIn(environment.xdgDataHome, "marudin");
    if (isAbsolute(environment.home)) return fileIn(environment.home, ".local/share/marudin");
    throw ENoUserFolder();
}

std::string userFolderForHelp(const UserEnvironment& environment) {
    try {
        return userFolder(environment);
    } catch (const ENoUserFolder&) {
        return "$XDG_DATA_HOME/marudin";
    }
}

std::string firstFolder(std::span<const std::string> candidates) {
    for (const std::string& candidate : candidates) {
        if (isFolder(candidate)) return candidate;
    }
    return {};
}

void seedFolder(const std::string& folder, const std::string& source,
                std::span<const char* const> names) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) throw EFCreateError(fullPath(folder), systemReason(failure.value()));
    if (!isFolder(folder)) throw EFCreateError(fullPath(folder), systemReason(ENOTDIR));
    for (const char* name : names) {
        const std::string from = fileIn(source, name);
        if (fileMissing(from)) continue;
        copyIfMissing(from, fileIn(folder, name));
    }
}

}  // namespace platform
