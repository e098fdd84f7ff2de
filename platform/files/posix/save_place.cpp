#include "platform/files/posix/save_place.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

#include "platform/files/posix/posix_calls.h"

namespace platform::posix {
namespace {

constexpr int kMostLinks = 40;  // as the system's own limit on links in one path
constexpr int kMostFolderDepth = 4096;
// A temporary file is named ".<leaf>.saving-<six letters>": hidden, and telling what it was for.
constexpr std::string_view kTemporaryMark = ".saving-";
constexpr size_t kSuffixLength = 6;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open folder `inner` is `root` or lies below it, found by walking up from the folder
// that was opened rather than by reading its name, which could change meanwhile.
bool liesWithin(int root, int inner) {
    struct stat top {};
    struct stat here {};
    if (::fstat(root, &top) != 0 || ::fstat(inner, &here) != 0) return false;
    FileDescriptor walker(::dup(inner));
    for (int depth = 0; depth < kMostFolderDepth && walker.get() >= 0; ++depth) {
        if (sameFile(here, top)) return true;
        FileDescriptor parent(::openat(walker.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat above {};
        if (parent.get() < 0 || ::fstat(parent.get(), &above) != 0) return false;
        if (sameFile(above, here)) return false;  // the root of the file system
        walker = std::move(parent);
        here = above;
    }
    return false;
}

// A link's text, or "" with errno set.
std::string linkText(int folder, const std::string& leaf) {
    std::vector<char> text(256);
    for (;;) {
        const ssize_t got = ::readlinkat(folder, leaf.c_str(), text.data(), text.size());
        if (got < 0) return {};
        if (static_cast<size_t>(got) < text.size()) return std::string(text.data(), got);
        text.resize(text.size() * 2);
    }
}

bool isFolderName(std::string_view leaf) {
    return leaf.empty() || leaf == "." || leaf == "..";
}

bool isTemporaryOf(std::string_view entry, std::string_view leaf) {
    if (entry.size() != 1 + leaf.size() + kTemporaryMark.size() + kSuffixLength ||
        !entry.starts_with('.')) {
        return false;
    }
    entry.remove_prefix(1);
    return entry.starts_with(leaf) && entry.substr(leaf.size()).starts_with(kTemporaryMark);
}

// Removes the temporary files of saves of `leaf` that never finished. Only when no other save
// into the folder holds it: a save under way keeps a shared lock on the folder until its file is
// in place, and a kill lets the lock go with the process.
void removeLeftovers(const SavePlace& place) {
    if (::flock(place.folder.get(), LOCK_EX | LOCK_NB) != 0) return;
    std::vector<std::string> leftovers;
    if (DIR* entries = ::fdopendir(::dup(place.folder.get()))) {
        ::rewinddir(entries);
        while (const dirent* entry = ::readdir(entries)) {
            if (isTemporaryOf(entry->d_name, place.leaf)) leftovers.emplace_back(entry->d_name);
        }
        ::closedir(entries);
    }
    for (const std::string& leftover : leftovers) {
        struct stat st {};
        if (::fstatat(place.folder.get(), leftover.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode)) {
            calls.unlinkat(place.folder.get(), leftover.c_str(), 0);
        }
    }
}

std::string randomSuffix() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device device;
    std::string suffix(kSuffixLength, ' ');
    for (char& letter : suffix) letter = kLetters[device() % (sizeof kLetters - 1)];
    return suffix;
}

}  // namespace

int openFolderOf(const std::string& name, SavePlace& place) {
    const size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    place.leaf = slash == std::string::npos ? name : name.substr(slash + 1);
    if (isFolderName(place.leaf)) return EISDIR;
    place.folder = FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return place.folder.get() < 0 ? errno : 0;
}

int findSavePlace(const std::string& name, SavePlace& place) {
    SavePlace root;
    if (const int error = openFolderOf(name, root); error != 0) return error;
    std::string leaf = root.leaf;
    FileDescriptor here(::dup(root.folder.get()));
    if (here.get() < 0) return errno;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::fstatat(here.get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(st.st_mode)) {
            break;
        }
        if (links == kMostLinks) return ELOOP;
        const std::string target = linkText(here.get(), leaf);
        if (target.empty()) return errno != 0 ? errno : ENOENT;
        const size_t targetSlash = target.rfind('/');
        leaf = targetSlash == std::string::npos ? target : target.substr(targetSlash + 1);
        if (isFolderName(leaf)) return EISDIR;
        if (targetSlash == std::string::npos) continue;
        // The link's folder part is opened from the folder the link is in, following whatever
        // links it holds; where it ends is what is checked.
        FileDescriptor next(::openat(here.get(), target.substr(0, targetSlash + 1).c_str(),
                                     O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (next.get() < 0) return errno;
        if (!liesWithin(root.folder.get(), next.get())) return kOutsideFolder;
        here = std::move(next);
    }
    place.folder = std::move(here);
    place.leaf = std::move(leaf);
    return 0;
}

int writeTemporary(const SavePlace& place, mode_t mode, std::string_view bytes,
                   std::string& temporary) {
    temporary.clear();
    removeLeftovers(place);
    ::flock(place.folder.get(), LOCK_SH);  // held until the folder handle is closed
    std::string name;
    FileDescriptor fd(-1);
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        name = "." + place.leaf;
        name += kTemporaryMark;
        name += randomSuffix();
        fd = FileDescriptor(calls.openat(place.folder.get(), name.c_str(),
                                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                         0600));
        if (fd.get() < 0 && errno != EEXIST) return errno;
    }
    if (fd.get() < 0) return EEXIST;
    temporary = name;
    if (!writeAll(fd.get(), bytes) || calls.fchmod(fd.get(), mode) != 0 ||
        calls.fsync(fd.get()) != 0 || fd.close() != 0) {
        const int error = errno;
        calls.unlinkat(place.folder.get(), temporary.c_str(), 0);
        return error;
    }
    return 0;
}

void syncFolder(int folder) {
    calls.fsync(folder);
}

}  // namespace platform::posix
