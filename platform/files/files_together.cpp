// Replacing several files as one change, on top of each system's StagedFile.
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/files/utf8_path.h"
#include "platform/system/errors.h"

namespace platform {
namespace {

// What a file held before it was replaced: nothing, or its bytes when they could be read.
struct Previous {
    bool existed;
    std::optional<Bytes> bytes;
};

Previous previousOf(const std::string& target) {
    if (fileMissing(target)) return {false, std::nullopt};
    try {
        return {true, readFile(target)};
    } catch (const Exception&) {
        return {true, std::nullopt};  // unreadable: it may still be replaced, but not put back
    }
}

// Undoing is done as far as it goes; the failure that made it necessary is the one reported.
void putBack(const std::string& target, const Previous& previous) {
    try {
        if (!previous.existed) {
            std::error_code ignored;
            std::filesystem::remove(pathOf(target), ignored);
        } else if (previous.bytes) {
            writeFile(target, std::string_view(previous.bytes->data(), previous.bytes->size()));
        }
    } catch (const Exception&) {
    }
}

}  // namespace

StagedFile::StagedFile(StagedFile&& other) noexcept
    : name_(std::move(other.name_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})) {}

StagedFile::~StagedFile() {
    discard();
}

void placeTogether(std::span<StagedFile> files) {
    // Only files placed before another one may need putting back.
    std::vector<Previous> previous;
    for (size_t i = 0; i + 1 < files.size(); ++i) previous.push_back(previousOf(files[i].target()));
    for (size_t i = 0; i < files.size(); ++i) {
        try {
            files[i].putInPlace();
        } catch (const EFCreateError&) {
            for (size_t j = i; j-- > 0;) putBack(files[j].target(), previous[j]);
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
