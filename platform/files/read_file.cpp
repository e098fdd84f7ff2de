/*
 * Loads a file into one buffer. The shorter readFile overloads fill in defaults and hand down to
 * the longest, which opens the FileReader that readWhole drains piece by piece.
 */
#include <algorithm>
#include <cstdint>

#include "platform/files/file_io.h"
#include "platform/files/file_reader.h"

namespace platform {

Bytes readFile(const std::string& name, std::uint64_t maxBytes) {
    return readFile(name, maxBytes, Bytes());
}

Bytes readFile(const std::string& name, std::uint64_t maxBytes, Bytes reuse) {
    // With SIZE_MAX the piece size sets no limit, so each read asks for all that remains.
    return readFile(name, maxBytes, std::move(reuse), SIZE_MAX, {});
}

Bytes readFile(const std::string& name, std::uint64_t maxBytes, Bytes reuse, size_t piece,
               const std::function<void(std::span<const char> file, size_t read)>& onRead) {
    FileReader file(name, maxBytes);
    return readWhole(file, std::move(reuse), piece, onRead);
}

Bytes readWhole(FileReader& file, Bytes reuse, size_t piece,
                const std::function<void(std::span<const char> file, size_t read)>& onRead) {
    // The file as it is now: what is appended while it is read is left for the next load.
    const auto size = static_cast<size_t>(file.size());
    Bytes bytes = reusedFor(std::move(reuse), size);
    // Taken before the resize, which raises the capacity to at least size and would make this test
    // always false.
    const bool fresh = bytes.capacity() < size;
    bytes.resize(size);
    if (fresh) prefault(bytes.data(), bytes.size());
    size_t used = 0;
    while (used < bytes.size()) {
        const size_t got = file.read(bytes.data() + used, std::min(piece, bytes.size() - used));
        if (got == 0) break;  // cut short meanwhile
        used += got;
        // The span covers the full expected size, but only its first used bytes have been read.
        if (onRead) onRead(std::span<const char>(bytes.data(), bytes.size()), used);
    }
    bytes.resize(used);
    return bytes;
}

}  // namespace platform
