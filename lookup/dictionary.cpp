#include "lookup/dictionary.h"

namespace lookup {

void Dictionary::load(const Direction& direction, Index index) {
    clear();
    try {
        if (index == Index::build) {
            PrefixIndex::Builder builder;
            sozcuk_.load(direction.wordFile, &builder);
            anlam_.loadLazily(direction.meaningFile);
            index_ = builder.finish(sozcuk_);
            indexed_ = true;
        } else {
            sozcuk_.load(direction.wordFile);
            anlam_.loadLazily(direction.meaningFile);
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
