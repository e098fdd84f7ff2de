#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/system/buffer.h"

// Whole-file reading and writing. Names are used as given, so a relative name is resolved
// against the current working directory; failures name the file by its full path.
namespace platform {

std::string fullPath(const std::string& name);

// The file's bytes, unchanged. Only a regular file is read, and opening never waits (a FIFO or
// a device in a file's place fails at once). Fails with EFOpenError, or with EOutOfResources
// when the file holds more than `maxBytes`, before anything is read.
Bytes readFile(const std::string& name, std::uint64_t maxBytes = UINT64_MAX);
// The same, into `reuse`'s memory when it has room and is not far larger than the file: memory a
// process already holds costs no fresh pages, which a system that has taken back freed memory
// must give again at a price. What `reuse` held is lost either way.
Bytes readFile(const std::string& name, std::uint64_t maxBytes, Bytes reuse);
// The same, read `piece` bytes at a time, with `onRead` told after each piece the whole file's
// room (as long as the file was when opened) and how many of its bytes are read so far: a pass
// over them then finds them still in the processor's cache. A file cut short meanwhile ends at
// what was read.
Bytes readFile(const std::string& name, std::uint64_t maxBytes, Bytes reuse, std::size_t piece,
               const std::function<void(std::span<const char> file, std::size_t read)>& onRead);

// Replaces the file with `bytes`. A name that is a symbolic link writes the link's final
// target when that lies in the link's folder or below it, and otherwise fails without writing
// anything. The folder is opened once and every step is taken from that handle, so that whatever
// is renamed, swapped or linked inside it meanwhile, nothing outside it is written. A temporary
// file beside the target is written, flushed to disk and renamed over it, so a failure leaves the
// old file as it was and no temporary file behind (one left by a killed save is removed by the
// next save of that file); where the folder forbids the temporary file but the file itself may be
// written, it is rewritten in place, its room taken first so that a full disk leaves it as it was
// (only a kill halfway through can then damage it), provided it is a regular file with no other
// name. A file that has no write permission is never touched. Fails with EFCreateError.
void writeFile(const std::string& name, std::string_view bytes);

// Whether nothing at all stands at the name (as opposed to a file that exists but cannot be read).
bool fileMissing(const std::string& name);

// Whether something has the name, the name itself being looked at: unlike fileMissing, a
// symbolic link to nothing takes its name too.
bool nameTaken(const std::string& name);

// A file's new bytes, written whole and flushed to disk in a temporary file beside it but not yet
// in its place, so that several files can be replaced together. The temporary file is removed
// unless it is put in place. The folder the file is replaced in is held open from the start, and
// every later step goes through that handle.
class StagedFile {
public:
    // Fails with EFCreateError as writeFile would, leaving nothing behind.
    StagedFile(const std::string& name, std::string_view bytes);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    ~StagedFile();

    // What the file the bytes replace holds before they do: nothing, or its bytes when they
    // could be read.
    struct Previous {
        bool existed = false;
        std::optional<Bytes> bytes;
    };
    Previous previous() const;

    // Renames the temporary file over the target in one step. Fails with EFCreateError, leaving
    // the target as it was and no temporary file.
    void putInPlace();

    // Gives the target back what it held, or removes it when there was nothing, as far as the
    // system allows.
    void putBack(const Previous& previous) noexcept;

private:
    struct Place;  // each system's: where the target is, and the temporary file beside it

    std::string name_;  // as given, for messages
    std::unique_ptr<Place> place_;
};

// Puts the staged files in place in their order, as one change: when one cannot be, each one
// placed before it gets back what it held (or is removed, when it was new) as far as the system
// allows, and the failure goes on.
void placeTogether(std::span<StagedFile> files);

struct FileContents {
    std::string name;
    std::string_view bytes;
};

// Replaces the files as one change: each is written whole beside its name first, so that none is
// replaced unless all could be written, then all are put in place (placeTogether). Fails with
// EFCreateError.
void writeFilesTogether(std::span<const FileContents> files);

}  // namespace platform
