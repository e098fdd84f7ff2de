#include "dictionary.h"

namespace lookup {

void Dictionary::load(const Direction& direction) {
    clear();
    try {
        sozcuk_.load(direction.wordFile);
        anlam_.load(direction.meaningFile);
        index_.build(sozcuk_);
    } catch (...) {
        clear();
        throw;
    }
}

void Dictionary::clear() {
    sozcuk_.clear();
    anlam_.clear();
    index_.clear();
}

size_t Dictionary::memoryUsage() const {
    return sozcuk_.memoryUsage() + anlam_.memoryUsage() + index_.memoryUsage();
}

}  // namespace lookup
