#include "lookup/dictionary.h"

#include <future>

#include "platform/files/folders.h"
#include "platform/system/buffer.h"

namespace lookup {
namespace {

// The meaning list keeps one line start in this many: a meaning is then found by counting at
// most 15 lines, a few hundred bytes, and the starts cost a quarter of a byte a line.
constexpr size_t kMeaningStartEvery = 16;

}  // namespace

void Dictionary::load(const Direction& direction, const std::string& folder) {
    // The index read last gives its memory to this one, as the lists reuse their own.
    const platform::BufferReuse reuse;
    index_.clear();
    suggestionIndex_.reset();  // made again from the new words on their first miss
    const std::string wordFile = platform::fileIn(folder, direction.wordFile);
    const std::string meaningFile = platform::fileIn(folder, direction.meaningFile);
    try {
        // The meaning file is read and split on a thread of its own while this one splits the
        // word file and makes its index: the load is over only when both are in memory. A failure
        // of the word file is the one told, as it comes first; leaving waits for the reading
        // thread.
        std::future<void> meanings = std::async(std::launch::async, [this, &meaningFile] {
            anlam_.reloadSparse(meaningFile, kMeaningStartEvery);
        });
        sozcuk_.reloadCompact(wordFile);
        index_ = PrefixIndex::of(sozcuk_);
        meanings.get();
    } catch (...) {
        clear();
        throw;
    }
}

void Dictionary::clear() {
    sozcuk_.clear();
    anlam_.clear();
    index_.clear();
    suggestionIndex_.reset();
}

const SuggestionIndex& Dictionary::suggestionIndex() const {
    if (!suggestionIndex_) suggestionIndex_ = std::make_unique<const SuggestionIndex>(sozcuk_);
    return *suggestionIndex_;
}

std::vector<uint32_t> Dictionary::matches(std::string_view loweredQuery) const {
    return index_.matches(sozcuk_, loweredQuery);
}

int Dictionary::firstOccurrence(int row) const {
    return index_.firstOccurrence(sozcuk_, row);
}

size_t Dictionary::memoryUsage() const {
    return sozcuk_.memoryUsage() + anlam_.memoryUsage() + index_.memoryUsage() +
           (suggestionIndex_ ? suggestionIndex_->memoryUsage() : 0);
}

}  // namespace lookup
