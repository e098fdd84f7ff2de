#include "platform/files/held_file.h"

#include "platform/files/file_reader.h"

namespace platform {

// Windows tells no reader before a file changes: a dictionary is always read. (Opening the file
// without sharing it for writing would hold it, but would also keep the user from saving it while
// the program is open.)
HeldFile FileReader::hold(bool) {
    return {};
}

void HeldFile::release() noexcept {}

void HeldFile::forgetPages() const noexcept {}

}  // namespace platform
