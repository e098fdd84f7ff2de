#include "lookup/dictionary.h"

#include "platform/folders.h"

namespace lookup {

void Dictionary::load(const Direction& direction, const std::string& folder, Index index) {
    clear();
    const std::string wordFile = platform::fileIn(folder, direction.wordFile);
    const std::string meaningFile = platform::fileIn(folder, direction.meaningFile);
    try {
        if (index == Index::build) {
            PrefixIndex::Builder builder;
            sozcuk_.load(wordFile, &builder);
            anlam_.loadLazily(meaningFile);
            index_ = builder.finish(sozcuk_);
            indexed_ = true;
        } else {
            sozcuk_.load(wordFile);
            anlam_.loadLazily(meaningFile);
        }
    } catch (...) {
        clear();
        throw;
    }
}

void Dictionary::clear() {
    sozcuk_.clear();
    anlam_.clear();
    index_.clear();
    indexed_ = false;
}

std::vector<uint32_t> Dictionary::matches(std::string_view loweredQuery) const {
    if (indexed_) return index_.matches(sozcuk_, loweredQuery);
    return PrefixIndex::scan(sozcuk_, loweredQuery);
}

int Dictionary::firstOccurrence(int row) const {
    if (indexed_) return index_.firstOccurrence(sozcuk_, row);
    return sozcuk_.find(sozcuk_.get(row));
}

size_t Dictionary::memoryUsage() const {
    return sozcuk_.memoryUsage() + anlam_.memoryUsage() + index_.memoryUsage();
}

}  // namespace lookup
