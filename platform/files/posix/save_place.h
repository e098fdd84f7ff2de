#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/files/posix/open_regular.h"

// Where a save writes, found and used through open folder handles only, so that renaming,
// swapping or linking anything inside the folder while a save runs can never make it write
// outside the folder the file was named in.
namespace platform::posix {

// A file's name in a folder held open: every step of a save is made relative to `folder`, and
// `leaf` is one name without a slash.
struct SavePlace {
    FileDescriptor folder{-1};
    std::string leaf;
};

// Why a save place cannot be had: 0, an errno, or kOutsideFolder.
inline constexpr int kOutsideFolder = -1;

// Opens the folder `name` is in, with the name's last part as the leaf. Returns 0 or an errno.
int openFolderOf(const std::string& name, SavePlace& place);

// Opens the folder `name` is in and finds the file saving `name` writes: the name itself, or for
// a symbolic link its final target, each link's folder opened from the one before and checked to
// lie in the first folder or below it. Returns 0, an errno, or kOutsideFolder.
int findSavePlace(const std::string& name, SavePlace& place);

// Writes `bytes` to a new hidden file in `place`'s folder, named after its leaf so that a leftover
// is easy to recognise, with permissions `mode`, flushed to disk and closed. Returns 0 with the new
// file's name in `temporary`, or errno with nothing left behind and `temporary` left empty when
// the folder refused the new file itself. Leftovers of saves that were killed half way are removed
// first, unless another save into the folder is under way.
int writeTemporary(const SavePlace& place, mode_t mode, std::string_view bytes,
                   std::string& temporary);

// The folder's entries renamed or removed so far are on disk.
void syncFolder(int folder);

}  // namespace platform::posix
