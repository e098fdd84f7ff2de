#include "lookup/dictionary.h"

#include "platform/files/folders.h"
#include "platform/system/buffer.h"

namespace lookup {

void Dictionary::load(const Direction& direction, const std::string& folder) {
    // The pair read last gives its memory to this one, which then writes into memory that
    // already has its pages.
    const platform::BufferReuse reuse;
    clear();
    const std::string wordFile = platform::fileIn(folder, direction.wordFile);
    const std::string meaningFile = platform::fileIn(folder, direction.meaningFile);
    try {
        PrefixIndex::Builder builder;
        sozcuk_.load(wordFile, &builder);
        anlam_.loadLazily(meaningFile);
        index_ = builder.finish(sozcuk_);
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
