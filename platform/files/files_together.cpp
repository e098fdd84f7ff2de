// Replacing several files as one change, on top of each system's StagedFile.
#include <vector>

#include "platform/files/file_io.h"
#include "platform/system/errors.h"

namespace platform {

void placeTogether(std::span<StagedFile> files) {
    // Only files placed before another one may need putting back.
    std::vector<StagedFile::Previous> previous;
    for (size_t i = 0; i + 1 < files.size(); ++i) previous.push_back(files[i].previous());
    for (size_t i = 0; i < files.size(); ++i) {
        try {
            files[i].putInPlace();
        } catch (const EFCreateError&) {
            // Undoing is done as far as it goes; the failure that made it necessary is the one
            // reported.
            for (size_t j = i; j-- > 0;) files[j].putBack(previous[j]);
            throw;
        }
    }
}

void writeFilesTogether(std::span<const FileContents> files) {
    std::vector<StagedFile> staged;
    staged.reserve(files.size());
    for (const FileContents& file : files) staged.emplace_back(file.name, file.bytes);
    placeTogether(staged);
}

}  // namespace platform
